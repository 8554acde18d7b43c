#include "platform/reflect/Fields.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/base/Log.h"

namespace rt {

void ReadContext::warn(std::string_view field, std::string_view problem) {
    std::string message = "[Content] ";
    if (!source.empty()) message += source + ": ";
    message += "field '" + std::string(field) + "': " + std::string(problem);
    log_warning(message);
}

Json WriteContext::object_ref(const Object*) {
    return Json(nullptr);
}
Json WriteContext::component_ref(const Component*) {
    return Json(nullptr);
}

Object* CloneContext::remap(Object* original) const {
    auto it = objects.find(original);
    return it == objects.end() ? original : it->second;
}

Component* CloneContext::remap(Component* original) const {
    auto it = components.find(original);
    return it == components.end() ? original : it->second;
}

const FieldInfo* FieldList::find(std::string_view name) const {
    for (const auto& f : fields_)
        if (f->name() == name) return f.get();
    return nullptr;
}

const MethodInfo* FieldList::find_method(std::string_view name) const {
    for (auto it = methods_.rbegin(); it != methods_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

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
    return "?";
}

bool coerce_argument(const MethodArg& a, MethodArgKind kind, MethodArg& out) {
    switch (kind) {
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
            if (auto* i = std::get_if<int>(&a)) {
                out = static_cast<float>(*i);
                return true;
            }
            return false;
        case MethodArgKind::String:
            if (!std::holds_alternative<std::string>(a)) return false;
            out = a;
            return true;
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

void FieldList::read(void* owner, const Json& object, ReadContext& context) const {
    if (!object.is_object()) return;
    for (const auto& f : fields_) {
        auto it = object.find(f->name());
        if (it != object.end()) f->read(owner, *it, context);
    }
}

Json FieldList::write(const void* owner, WriteContext* context) const {
    Json out = Json::object();
    for (const auto& f : fields_) out[f->name()] = f->write(owner, context);
    return out;
}

void FieldList::copy(void* destination, const void* source, CloneContext& context) const {
    for (const auto& f : fields_) f->copy(destination, source, context);
}

namespace codec_detail {

void mismatch(ReadContext& context, std::string_view field, const char* expected) {
    context.warn(field, std::string("expected ") + expected);
}

void enum_mismatch(ReadContext& context, std::string_view field, const Json& value,
                   EnumBounds bounds) {
    context.warn(field, value.dump() + " names no value (expected " +
                            std::to_string(bounds.first) + " to " + std::to_string(bounds.last) +
                            "); the value stays as it was");
}

namespace {

// A double past the float range has no float to become.
bool fits_float(const Json& j) {
    return j.is_number() &&
           std::fabs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool number_at(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !fits_float(*it)) return false;
    out = it->get<float>();
    return true;
}

bool numbers(const Json& j, float* out, size_t count) {
    if (!j.is_array() || j.size() < count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!fits_float(j[i])) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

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

Color parse_color(const Json& j, bool* ok) {
    *ok = true;
    float v[4] = {0, 0, 0, 1};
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

void Codec<Vec2>::read(Vec2& v, const Json& j, ReadContext& c, std::string_view f) {
    float n[2] = {v.x, v.y};
    if (j.is_object()) {
        // A member left out keeps its current value, as a member left out of a record does.
        auto x = j.find("x");
        auto y = j.find("y");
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

Json Codec<Vec2>::write(Vec2 v, WriteContext*) {
    Json out = Json::object();
    out["x"] = json_float(v.x);
    out["y"] = json_float(v.y);
    return out;
}

void Codec<Vec3>::read(Vec3& v, const Json& j, ReadContext& c, std::string_view f) {
    if (!codec_detail::read_vec3(j, v)) codec_detail::mismatch(c, f, "[x, y, z]");
}

Json Codec<Vec3>::write(Vec3 v, WriteContext*) {
    Json out = Json::object();
    out["x"] = json_float(v.x);
    out["y"] = json_float(v.y);
    out["z"] = json_float(v.z);
    return out;
}

void Codec<Quat>::read(Quat& v, const Json& j, ReadContext& c, std::string_view f) {
    // A value that is not three angles leaves the rotation as it was, not at identity.
    Vec3 euler;
    if (codec_detail::read_vec3(j, euler))
        v = Quat::euler(euler);
    else
        codec_detail::mismatch(c, f, "[x, y, z]");
}

Json Codec<Quat>::write(Quat v, WriteContext* c) {
    return Codec<Vec3>::write(v.euler_angles(), c);
}

void Codec<Color>::read(Color& v, const Json& j, ReadContext& c, std::string_view f) {
    bool ok = false;
    Color parsed = codec_detail::parse_color(j, &ok);
    if (ok)
        v = parsed;
    else
        codec_detail::mismatch(c, f, "a colour ([r, g, b, a] or \"#rrggbbaa\")");
}

Json Codec<Color>::write(Color v, WriteContext*) {
    return Json::array({json_float(v.r), json_float(v.g), json_float(v.b), json_float(v.a)});
}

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
        codec_detail::number_at(k, "inTangent", key.in_tangent);
        codec_detail::number_at(k, "outTangent", key.out_tangent);
        keys.push_back(key);
    }
    v = Curve(std::move(keys));
}

Json Codec<Curve>::write(const Curve& v, WriteContext*) {
    Json keys = Json::array();
    for (const Keyframe& k : v.keys()) {
        Json key = Json::object();
        key["time"] = json_float(k.time);
        key["value"] = json_float(k.value);
        key["inTangent"] = json_float(k.in_tangent);
        key["outTangent"] = json_float(k.out_tangent);
        keys.push_back(std::move(key));
    }
    Json out = Json::object();
    out["keys"] = std::move(keys);
    return out;
}

void Codec<Gradient>::read(Gradient& v, const Json& j, ReadContext& c, std::string_view f) {
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
        codec_detail::mismatch(c, f, "a gradient {\"keys\": [...]}");
        return;
    }
    std::vector<GradientKey> keys;
    for (const Json& k : j["keys"]) {
        GradientKey key;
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

Json Codec<Gradient>::write(const Gradient& v, WriteContext* c) {
    Json keys = Json::array();
    for (const GradientKey& k : v.keys()) {
        Json key = Json::object();
        key["time"] = json_float(k.time);
        key["color"] = Codec<Color>::write(k.color, c);
        keys.push_back(std::move(key));
    }
    Json out = Json::object();
    out["keys"] = std::move(keys);
    return out;
}

}  // namespace rt
