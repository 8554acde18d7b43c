/*
 * Stores and looks up named colours and floats, for a material and for a renderer's overrides of
 * it. Both keep small vectors searched by name, and setting a value replaces the entry found or
 * appends a new one. A material answers a missing name with a fallback, a PropertyBlock with null.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace rt {

namespace {

// A linear search in which the first match wins, so a later duplicate in loaded data is never
// read. The list type is a template parameter so that const and mutable vectors both work.
template <class List>
auto find_named(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
}

}  // namespace

bool Material::has_color(std::string_view name) const {
    return find_named(colors, name) != colors.end();
}

Color Material::get_color(std::string_view name, Color fallback) const {
    auto it = find_named(colors, name);
    return it != colors.end() ? it->value : fallback;
}

void Material::set_color(std::string_view name, Color value) {
    auto it = find_named(colors, name);
    if (it != colors.end())
        it->value = value;
    else
        colors.push_back({std::string(name), value});
    // Counts even when the value set equals the old one. Writing to the public vectors directly
    // does not raise it.
    ++version_;
}

bool Material::has_float(std::string_view name) const {
    return find_named(floats, name) != floats.end();
}

float Material::get_float(std::string_view name, float fallback) const {
    auto it = find_named(floats, name);
    return it != floats.end() ? it->value : fallback;
}

void Material::set_float(std::string_view name, float value) {
    auto it = find_named(floats, name);
    if (it != floats.end())
        it->value = value;
    else
        floats.push_back({std::string(name), value});
    ++version_;
}

void PropertyBlock::set_color(std::string_view name, Color value) {
    auto it = find_named(colors_, name);
    if (it != colors_.end())
        it->value = value;
    else
        colors_.push_back({std::string(name), value});
}

void PropertyBlock::set_float(std::string_view name, float value) {
    auto it = find_named(floats_, name);
    if (it != floats_.end())
        it->value = value;
    else
        floats_.push_back({std::string(name), value});
}

// The pointer leads into the vector, so it holds only until a new colour is added or the block is
// cleared.
const Color* PropertyBlock::find_color(std::string_view name) const {
    auto it = find_named(colors_, name);
    return it != colors_.end() ? &it->value : nullptr;
}

const float* PropertyBlock::find_float(std::string_view name) const {
    auto it = find_named(floats_, name);
    return it != floats_.end() ? &it->value : nullptr;
}

void PropertyBlock::clear() {
    colors_.clear();
    floats_.clear();
}

}  // namespace rt
