/*
 * Turns JSON values into native field values and back, and walks lists of fields to read, write or
 * copy a whole record. FieldList drives the pass over an owner's fields, and the Codec bodies
 * further down convert single values with the small helpers of codec_detail. The codecs defined
 * here check a value completely before assigning, so one that is refused produces a warning
 * through ReadContext and leaves the field as it was. Reference helpers are the exception to that
 * pattern: they tell a malformed reference apart from a well-formed one whose target is not found,
 * and the caller clears the field in the second case.
 */
#include "platform/reflect/Fields.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/reflect/Json.h"

#include "platform/base/Log.h"

namespace rt {

// Builds one log line per problem. With source "a.json", field "speed" and problem "expected a
// number" it gives "[Content] a.json: field 'speed': expected a number"; an empty source drops the
// "a.json: " part.
void ReadContext::warn(std::string_view field, std::string_view problem) {
    std::string message = "[Content] ";
    if (!source.empty()) message += source + ": ";
    message += "field '" + std::string(field) + "': " + std::string(problem);
    log_warning(message);
}

// Gives null whatever object is passed, the same result set_object_ref writes when it has no
// context at all.
Json WriteContext::object_ref(const Object*) {
    return Json(nullptr);
}
Json WriteContext::component_ref(const Component*) {
    return Json(nullptr);
}

// Maps an original to its clone. A pointer that is not in the table comes back unchanged, so a
// reference leading outside the cloned set goes on pointing at the same object, and callers need
// no separate test for that case.
Object* CloneContext::remap(Object* original) const {
    auto it = objects.find(original);
    return it == objects.end() ? original : it->second;
}

Component* CloneContext::remap(Component* original) const {
    auto it = components.find(original);
    return it == components.end() ? original : it->second;
}

// Linear search in list order, so the first of two fields with one name is found. The pointer
// belongs to the list and is null when nothing matches.
const FieldInfo* FieldList::find(std::string_view name) const {
    for (const auto& f : fields_)
        if (f->name() == name) return f.get();
    return nullptr;
}

// Searches from the back, so when a name was added twice the later entry wins, the opposite of
// find().
const MethodInfo* FieldList::find_method(std::string_view name) const {
    for (auto it = methods_.rbegin(); it != methods_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

// The phrases carry their own article so they can be dropped into a sentence such as "expected a
// number".
const char* to_string(MethodArgKind kind) {
    switch (kind) {
        case MethodArgKind::None:
            return "no argument";
        case MethodArgKind::Bool:
            return "a boolean";
        case MethodArgKind::Int:
            return "an integer";
        case MethodArgKind::Float:
            return "a number";
        case MethodArgKind::String:
            return "a string";
        case MethodArgKind::Vec2:
            return "a 2D vector";
        case MethodArgKind::Vec3:
            return "a 3D vector";
    }
    // Reached only when kind holds a number outside the listed enumerators.
    return "?";
}

// Converts an argument to the kind a method takes, allowing only the conversions spelled out
// below. On false, out has not been touched. Booleans and strings must match exactly; numbers and
// vectors convert within their own family.
bool coerce_argument(const MethodArg& a, MethodArgKind kind, MethodArg& out) {
    switch (kind) {
        // Any argument is accepted and dropped when the method takes none.
        case MethodArgKind::None:
            out = std::monostate{};
            return true;
        case MethodArgKind::Bool:
            if (!std::holds_alternative<bool>(a)) return false;
            out = a;
            return true;
        case MethodArgKind::Int:
            if (auto* i = std::get_if<int>(&a)) {
                out = *i;
                return true;
            }
            // A float passes only if it is whole and small enough for the cast to be defined: 3.0
            // becomes 3, while 3.5 is refused. The limit is 2^31 - 128, just under the int range.
            // NaN fails the equality with its own truncation and infinity fails the limit.
            if (auto* f = std::get_if<float>(&a);
                f && *f == std::trunc(*f) && std::fabs(*f) < 2147483520.0f) {
                out = static_cast<int>(*f);
                return true;
            }
            return false;
        case MethodArgKind::Float:
            if (auto* f = std::get_if<float>(&a)) {
                out = *f;
                return true;
            }
            // Integers beyond 2^24 may round here, for instance 16777217 becomes 16777216.
            if (auto* i = std::get_if<int>(&a)) {
                out = static_cast<float>(*i);
                return true;
            }
            return false;
        case MethodArgKind::String:
            if (!std::holds_alternative<std::string>(a)) return false;
            out = a;
            return true;
        // Going from three components to two drops z; the Vec3 case below fills z with 0 in the
        // other direction.
        case MethodArgKind::Vec2:
            if (auto* v = std::get_if<Vec3>(&a)) {
                out = Vec2{v->x, v->y};
                return true;
            }
            if (!std::holds_alternative<Vec2>(a)) return false;
            out = a;
            return true;
        case MethodArgKind::Vec3:
            if (auto* v = std::get_if<Vec2>(&a)) {
                out = Vec3{v->x, v->y, 0.0f};
                return true;
            }
            if (!std::holds_alternative<Vec3>(a)) return false;
            out = a;
            return true;
    }
    return false;
}

// Applies the members of a JSON object to the owner. Fields are visited in list order, not in the
// order of the JSON text, and a field whose member is absent is not touched, so defaults set
// beforehand survive. The owner must be of the type this list describes, since it arrives as a
// bare pointer.
void FieldList::read(void* owner, const Json& object, ReadContext& context) const {
    // Returns without a warning; the codec for nested records tests for an object first and
    // reports the mismatch itself.
    if (!object.is_object()) return;
    for (const auto& f : fields_) {
        auto it = object.find(f->name());
        if (it != object.end()) f->read(owner, *it, context);
    }
    // The second pass goes the other way, from members to fields, to catch misspelt names. It runs
    // after the known fields have been read and changes no value.
    if (!context.report_unknown_members) return;
    for (const auto& [member, value] : object.items()) {
        if (find(member)) continue;
        std::string problem = "names no field";
        if (!context.owner.empty()) problem += " of " + context.owner;
        context.warn(member, problem);
    }
}

Json FieldList::write(const void* owner, WriteContext* context) const {
    Json out;
    write(owner, out, context);
    return out;
}

// Replaces whatever out held. Starting from an empty object means a list without fields gives {}
// and not null; indexing by name then creates a null member that the field fills in place.
void FieldList::write(const void* owner, Json& out, WriteContext* context) const {
    out = Json::object();
    for (const auto& f : fields_) f->write(owner, out[f->name()], context);
}

// Copies field by field instead of assigning the owner, so that each field can use the context to
// redirect references to their clones.
void FieldList::copy(void* destination, const void* source, CloneContext& context) const {
    for (const auto& f : fields_) f->copy(destination, source, context);
}

namespace codec_detail {

void mismatch(ReadContext& context, std::string_view field, const char* expected) {
    context.warn(field, std::string("expected ") + expected);
}

bool is_null(const Json& value) {
    return value.is_null();
}
bool is_object(const Json& value) {
    return value.is_object();
}
bool is_array(const Json& value) {
    return value.is_array();
}
std::size_t array_size(const Json& array) {
    return array.size();
}
// The index must be below array_size(); indexing a const JSON array does no range check.
const Json& array_item(const Json& array, std::size_t index) {
    return array[index];
}
void set_null(Json& out) {
    out = nullptr;
}
void set_array(Json& out) {
    out = Json::array();
}
// The returned reference points into the array's storage and may dangle after the next append, so
// fill the element before adding another.
Json& append(Json& array) {
    array.push_back(nullptr);
    return array.back();
}

// Accepts integers and whole floats such as 3.0, then applies the caller's range: with low -128
// and high 127, 200 is refused. out may already hold the number when the final range test fails,
// so use it only after true.
bool read_signed(const Json& j, std::int64_t low, std::int64_t high, std::int64_t& out) {
    // Unsigned must be tested first, because the library's is_number_integer() is also true for
    // unsigned values and reading those as signed would wrap from 2^63 up.
    if (j.is_number_unsigned()) {
        std::uint64_t u = j.get<std::uint64_t>();
        if (!std::in_range<std::int64_t>(u)) return false;
        out = static_cast<std::int64_t>(u);
    } else if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
    } else if (j.is_number_float()) {
        // 2^63 is exact as a double; whole numbers at or past it do not fit.
        double d = j.get<double>();
        // The truncation test refuses fractions and NaN; the range test must precede the cast,
        // which is undefined for a double outside the target type.
        if (d != std::trunc(d) || !(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            return false;
        out = static_cast<std::int64_t>(d);
    } else {
        return false;
    }
    return out >= low && out <= high;
}

// Counterpart of read_signed for unsigned fields. Keeping the full 64 bits lets values above the
// signed maximum through, and negatives are refused before the cast could wrap them into large
// numbers.
bool read_unsigned(const Json& j, std::uint64_t high, std::uint64_t& out) {
    if (j.is_number_unsigned()) {
        out = j.get<std::uint64_t>();
    } else if (j.is_number_integer()) {
        std::int64_t i = j.get<std::int64_t>();
        if (i < 0) return false;
        out = static_cast<std::uint64_t>(i);
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        // The upper limit is 2^64, exact as a double and therefore excluded with a strict
        // comparison. Minus zero passes and becomes 0.
        if (d != std::trunc(d) || !(d >= 0.0 && d < 18446744073709551616.0)) return false;
        out = static_cast<std::uint64_t>(d);
    } else {
        return false;
    }
    return out <= high;
}

// For value 7 and bounds 0 to 3 the text reads "7 names no value (expected 0 to 3); the value
// stays as it was".
void enum_mismatch(ReadContext& context, std::string_view field, std::int64_t value,
                   EnumBounds bounds) {
    context.warn(field, std::to_string(value) + " names no value (expected " +
                            std::to_string(bounds.first) + " to " + std::to_string(bounds.last) +
                            "); the value stays as it was");
}

// Stricter than read_signed: a float is refused even when whole, so 2.0 is not taken as 2.
bool read_integer(const Json& j, std::int64_t& out) {
    // An unsigned number past the signed range is no enumeration value either.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(
                                                             std::numeric_limits<std::int64_t>::max())) {
        // Pins the number to the signed maximum instead of letting it wrap; 2^64 - 1 would
        // otherwise turn into -1, which a signed enumeration might contain.
        out = std::numeric_limits<std::int64_t>::max();
        return true;
    }
    if (!j.is_number_integer()) return false;
    out = j.get<std::int64_t>();
    return true;
}

void set_signed(Json& out, std::int64_t value) {
    out = value;
}
void set_unsigned(Json& out, std::uint64_t value) {
    out = value;
}
void set_string(Json& out, std::string_view value) {
    out = std::string(value);
}

// Accepts either an exact, case-sensitive name or its position. With the names "low" and "high",
// both "high" and 1 give index 1, while 2 and "High" are warned about. index is written only on
// success.
bool read_name_index(const Json& j, const std::string_view* names, std::size_t count,
                     ReadContext& c, std::string_view f, std::size_t& index) {
    // A lambda, so the joined list of names is built only when a warning needs it.
    auto choices = [&] {
        std::string out;
        for (std::size_t i = 0; i < count; ++i) {
            if (!out.empty()) out += ", ";
            out += names[i];
        }
        return out;
    };
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < count; ++i) {
            if (names[i] == name) {
                index = i;
                return true;
            }
        }
        c.warn(f, "'" + name + "' is not one of " + choices());
        return false;
    }
    if (j.is_number_integer()) {
        std::int64_t n = j.get<std::int64_t>();
        if (n >= 0 && n < static_cast<std::int64_t>(count)) {
            index = static_cast<std::size_t>(n);
            return true;
        }
        c.warn(f, std::to_string(n) + " is not one of " + choices());
        return false;
    }
    c.warn(f, "expected one of " + choices());
    return false;
}

// Extracts the name from "oak" or {"asset": "oak"} without looking the asset up; the caller does
// that.
bool asset_ref_name(const Json& j, ReadContext& c, std::string_view f, std::string& name) {
    if (j.is_string()) {
        name = j.get<std::string>();
        return true;
    }
    // contains() has to come before the indexing, since operator[] on a const object requires the
    // key to exist. The reference helpers below rely on the same order.
    if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
        name = j["asset"].get<std::string>();
        return true;
    }
    mismatch(c, f, "an asset name");
    return false;
}

// True means the value had the form of a reference, even if nothing was found and out is null; the
// field should then be cleared. False means another form, and the field should keep its value. If
// both members are usable, "template" is taken before "ref".
bool read_object_ref(const Json& j, ReadContext& c, std::string_view f, Object*& out) {
    if (j.is_object() && j.contains("template") && j["template"].is_string()) {
        std::string name = j["template"].get<std::string>();
        out = c.template_by_name(name);
        if (!out) c.warn(f, "no object template named '" + name + "'");
        return true;
    }
    if (j.is_object() && j.contains("ref") && j["ref"].is_number_integer()) {
        out = c.object_by_id(j["ref"].get<std::int64_t>());
        if (!out) c.warn(f, "no object with that id in this file");
        return true;
    }
    mismatch(c, f, "an object reference");
    return false;
}

bool template_ref(const Json& j, ReadContext& c, std::string_view f, Object*& out) {
    // Returns false without a warning, unlike read_object_ref, because the caller goes on to try
    // the component form and that step reports.
    if (!(j.is_object() && j.contains("template") && j["template"].is_string())) return false;
    std::string name = j["template"].get<std::string>();
    out = c.template_by_name(name);
    if (!out) c.warn(f, "no object template named '" + name + "'");
    return true;
}

// Only extracts the number. Resolving it needs the component class, which the Ref codec knows and
// this function does not.
bool component_ref_id(const Json& j, ReadContext& c, std::string_view f, std::int64_t& id) {
    if (!(j.is_object() && j.contains("ref") && j["ref"].is_number_integer())) {
        mismatch(c, f, "a component reference");
        return false;
    }
    id = j["ref"].get<std::int64_t>();
    return true;
}

void set_asset_ref(Json& out, const std::string& name) {
    // The inner braces form one key and value pair, so the result is an object with a single
    // member, not an array.
    out = Json{{"asset", name}};
}
void set_object_ref(Json& out, WriteContext* context, const Object* object) {
    out = context ? context->object_ref(object) : Json(nullptr);
}
void set_component_ref(Json& out, WriteContext* context, const Component* component) {
    out = context ? context->component_ref(component) : Json(nullptr);
}

namespace {

// A double past the float range has no float to become.
bool fits_float(const Json& j) {
    // Written as "at most the maximum", so NaN fails too. Checking in double comes first because
    // narrowing an out-of-range double to float is undefined.
    return j.is_number() &&
           std::fabs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Leaves out alone when the key is missing or its value is refused. Callers use this for optional
// members by presetting the default and ignoring the result.
bool number_at(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !fits_float(*it)) return false;
    out = it->get<float>();
    return true;
}

// Reads the first count elements and ignores extra ones. A failure partway has already written the
// earlier numbers, so callers pass a scratch array, not the live value.
bool numbers(const Json& j, float* out, size_t count) {
    if (!j.is_array() || j.size() < count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!fits_float(j[i])) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Takes {"x", "y", "z"} or [x, y, z] and needs all three, unlike the Vec2 codec, where an object
// may omit members. out changes only on success.
bool read_vec3(const Json& j, Vec3& out) {
    float n[3];
    if (j.is_object() && number_at(j, "x", n[0]) && number_at(j, "y", n[1]) &&
        number_at(j, "z", n[2])) {
        out = {n[0], n[1], n[2]};
        return true;
    }
    if (!numbers(j, n, 3)) return false;
    out = {n[0], n[1], n[2]};
    return true;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Accepts a list of 3 or 4 numbers, an object with r, g, b and optional a, or hex text with or
// without "#". On failure it returns white with *ok false; white is also a valid colour, so only
// the flag tells them apart. ok must not be null.
Color parse_color(const Json& j, bool* ok) {
    *ok = true;
    // Alpha starts at 1, so forms that leave it out give an opaque colour.
    float v[4] = {0, 0, 0, 1};
    // The size test also protects v: numbers() writes as many floats as it is asked for, and v has
    // room for four.
    if (j.is_array() && (j.size() == 3 || j.size() == 4) && numbers(j, v, j.size()))
        return {v[0], v[1], v[2], v[3]};
    if (j.is_object() && number_at(j, "r", v[0]) && number_at(j, "g", v[1]) &&
        number_at(j, "b", v[2])) {
        number_at(j, "a", v[3]);
        return {v[0], v[1], v[2], v[3]};
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        // Short forms double each digit before alpha is added. "#f80" becomes "ff8800", then
        // "ff8800ff", which gives about (1, 0.533, 0, 1), since 0x88 is 136 and 136 / 255 is
        // 0.533.
        if (s.size() == 3 || s.size() == 4) {
            std::string wide;
            for (char c : s) wide += std::string(2, c);
            s = wide;
        }
        if (s.size() == 6) s += "ff";
        if (s.size() == 8) {
            float channels[4];
            for (int i = 0; i < 4; ++i) {
                int hi = hex_digit(s[2 * i]);
                int lo = hex_digit(s[2 * i + 1]);
                if (hi < 0 || lo < 0) {
                    *ok = false;
                    return Color::white();
                }
                channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            return {channels[0], channels[1], channels[2], channels[3]};
        }
    }
    *ok = false;
    return Color::white();
}

}  // namespace codec_detail

void Codec<bool>::read(bool& v, const Json& j, ReadContext& c, std::string_view f) {
    // The numbers 0 and 1 are not accepted as booleans.
    if (j.is_boolean())
        v = j.get<bool>();
    else
        codec_detail::mismatch(c, f, "a boolean");
}
void Codec<bool>::write(bool v, Json& out, WriteContext*) {
    out = v;
}

// Beyond the float range a double does not convert; it is refused like text.
void Codec<float>::read(float& v, const Json& j, ReadContext& c, std::string_view f) {
    if (codec_detail::fits_float(j))
        v = j.get<float>();
    else
        codec_detail::mismatch(c, f, "a number within the float range");
}
void Codec<float>::write(float v, Json& out, WriteContext*) {
    out = json_float(v);
}

void Codec<double>::read(double& v, const Json& j, ReadContext& c, std::string_view f) {
    // Integers are accepted and converted; no range test is needed as in the float codec, because
    // nothing is narrowed to float.
    if (j.is_number())
        v = j.get<double>();
    else
        codec_detail::mismatch(c, f, "a number");
}
void Codec<double>::write(double v, Json& out, WriteContext*) {
    out = v;
}

void Codec<std::string>::read(std::string& v, const Json& j, ReadContext& c,
                              std::string_view f) {
    if (j.is_string())
        v = j.get<std::string>();
    else
        codec_detail::mismatch(c, f, "a string");
}
void Codec<std::string>::write(const std::string& v, Json& out, WriteContext*) {
    out = v;
}

void Codec<Vec2>::read(Vec2& v, const Json& j, ReadContext& c, std::string_view f) {
    // Starts from the current value so that {"y": 5} applied to (1, 2) gives (1, 5).
    float n[2] = {v.x, v.y};
    if (j.is_object()) {
        // A member left out keeps its current value, as a member left out of a record does.
        auto x = j.find("x");
        auto y = j.find("y");
        // Both members are checked before either is used, so a bad y cannot leave a half-updated
        // vector.
        if ((x != j.end() && !codec_detail::fits_float(*x)) ||
            (y != j.end() && !codec_detail::fits_float(*y)))
            return codec_detail::mismatch(c, f, "{\"x\",\"y\"}");
        if (x != j.end()) n[0] = x->get<float>();
        if (y != j.end()) n[1] = y->get<float>();
        v = {n[0], n[1]};
    } else if (codec_detail::numbers(j, n, 2))
        v = {n[0], n[1]};
    else
        codec_detail::mismatch(c, f, "{\"x\",\"y\"}");
}

// Writes the object form, which read() accepts along with [x, y].
void Codec<Vec2>::write(Vec2 v, Json& out, WriteContext*) {
    out = Json::object();
    out["x"] = json_float(v.x);
    out["y"] = json_float(v.y);
}

void Codec<Vec3>::read(Vec3& v, const Json& j, ReadContext& c, std::string_view f) {
    if (!codec_detail::read_vec3(j, v)) codec_detail::mismatch(c, f, "[x, y, z]");
}

void Codec<Vec3>::write(Vec3 v, Json& out, WriteContext*) {
    out = Json::object();
    out["x"] = json_float(v.x);
    out["y"] = json_float(v.y);
    out["z"] = json_float(v.z);
}

void Codec<Quat>::read(Quat& v, const Json& j, ReadContext& c, std::string_view f) {
    // A value that is not three angles leaves the rotation as it was, not at identity.
    Vec3 euler;
    if (codec_detail::read_vec3(j, euler))
        v = Quat::euler(euler);
    else
        codec_detail::mismatch(c, f, "[x, y, z]");
}

// Goes through Codec<Vec3>, so the angles are stored as x, y and z members, a form that read()
// takes back.
void Codec<Quat>::write(Quat v, Json& out, WriteContext* c) {
    Codec<Vec3>::write(v.euler_angles(), out, c);
}

void Codec<Color>::read(Color& v, const Json& j, ReadContext& c, std::string_view f) {
    bool ok = false;
    Color parsed = codec_detail::parse_color(j, &ok);
    if (ok)
        v = parsed;
    else
        codec_detail::mismatch(c, f, "a colour ([r, g, b, a] or \"#rrggbbaa\")");
}

void Codec<Color>::write(Color v, Json& out, WriteContext*) {
    out = Json::array({json_float(v.r), json_float(v.g), json_float(v.b), json_float(v.a)});
}

// Keys are gathered in a local list and the curve is replaced only at the end, so one bad key
// discards the whole input and keeps the old curve.
void Codec<Curve>::read(Curve& v, const Json& j, ReadContext& c, std::string_view f) {
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
        codec_detail::mismatch(c, f, "a curve {\"keys\": [...]}");
        return;
    }
    std::vector<Keyframe> keys;
    for (const Json& k : j["keys"]) {
        Keyframe key;
        if (!k.is_object() || !codec_detail::number_at(k, "time", key.time) ||
            !codec_detail::number_at(k, "value", key.value)) {
            codec_detail::mismatch(c, f, "curve keys with time and value");
            return;
        }
        // Tangents are optional: a missing one keeps the value a new Keyframe starts with.
        codec_detail::number_at(k, "inTangent", key.in_tangent);
        codec_detail::number_at(k, "outTangent", key.out_tangent);
        keys.push_back(key);
    }
    v = Curve(std::move(keys));
}

void Codec<Curve>::write(const Curve& v, Json& out, WriteContext*) {
    Json keys = Json::array();
    for (const Keyframe& k : v.keys()) {
        Json key = Json::object();
        key["time"] = json_float(k.time);
        key["value"] = json_float(k.value);
        key["inTangent"] = json_float(k.in_tangent);
        key["outTangent"] = json_float(k.out_tangent);
        keys.push_back(std::move(key));
    }
    out = Json::object();
    out["keys"] = std::move(keys);
}

// Works like the curve reader, all or nothing, with each key needing a time and a colour in any
// form parse_color accepts.
void Codec<Gradient>::read(Gradient& v, const Json& j, ReadContext& c, std::string_view f) {
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
        codec_detail::mismatch(c, f, "a gradient {\"keys\": [...]}");
        return;
    }
    std::vector<GradientKey> keys;
    for (const Json& k : j["keys"]) {
        GradientKey key;
        // Starting at false makes one test cover a missing time, a missing colour and a colour
        // that does not parse.
        bool ok = false;
        if (k.is_object() && codec_detail::number_at(k, "time", key.time) && k.contains("color"))
            key.color = codec_detail::parse_color(k["color"], &ok);
        if (!ok) {
            codec_detail::mismatch(c, f, "gradient keys with time and color");
            return;
        }
        keys.push_back(key);
    }
    v = Gradient(std::move(keys));
}

void Codec<Gradient>::write(const Gradient& v, Json& out, WriteContext* c) {
    Json keys = Json::array();
    for (const GradientKey& k : v.keys()) {
        Json key = Json::object();
        key["time"] = json_float(k.time);
        // Indexing creates the "color" member as null, and the colour codec fills it in place.
        Codec<Color>::write(k.color, key["color"], c);
        keys.push_back(std::move(key));
    }
    out = Json::object();
    out["keys"] = std::move(keys);
}

}  // namespace rt
