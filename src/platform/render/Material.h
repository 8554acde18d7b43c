#pragma once
// A material: a shader name and the named colour and float properties it reads
// ("_BaseColor", "_Percent", ...). Shared materials are data assets; a renderer hands out
// its own copy when one of its objects needs a look of its own.

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/base/Math.h"

namespace rt {

struct NamedColor {
    std::string name;
    Color value;
    static void Reflect(Fields<NamedColor>& f) {
        f.field("name", &NamedColor::name);
        f.field("value", &NamedColor::value);
    }
};

struct NamedFloat {
    std::string name;
    float value = 0.0f;
    static void Reflect(Fields<NamedFloat>& f) {
        f.field("name", &NamedFloat::name);
        f.field("value", &NamedFloat::value);
    }
};

// The property every lit and unlit shader tints with.
inline constexpr std::string_view kBaseColor = "_BaseColor";

class Material : public DataAsset {
public:
    std::string shader = "lit";
    std::vector<NamedColor> colors;
    std::vector<NamedFloat> floats;

    // The main colour is "_BaseColor".
    Color color() const { return get_color(kBaseColor); }
    void set_color(Color c) { set_color(kBaseColor, c); }

    bool has_color(std::string_view name) const;
    Color get_color(std::string_view name, Color fallback = Color::white()) const;
    void set_color(std::string_view name, Color value);
    bool has_float(std::string_view name) const;
    float get_float(std::string_view name, float fallback = 0.0f) const;
    void set_float(std::string_view name, float value);

    // Bumped on every change, so a renderer can tell when to upload again.
    unsigned version() const { return version_; }

    static void Reflect(Fields<Material>& f) {
        f.field("shader", &Material::shader);
        f.field("colors", &Material::colors);
        f.field("floats", &Material::floats);
    }

private:
    unsigned version_ = 0;
};

// Per-renderer overrides of a shared material's properties, without a material copy.
class PropertyBlock {
public:
    void set_color(std::string_view name, Color value);
    void set_float(std::string_view name, float value);
    const Color* find_color(std::string_view name) const;
    const float* find_float(std::string_view name) const;
    bool empty() const { return colors_.empty() && floats_.empty(); }
    void clear();

private:
    std::vector<NamedColor> colors_;
    std::vector<NamedFloat> floats_;
};

}  // namespace rt
