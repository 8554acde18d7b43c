#pragma once
// What the UI draws in one frame, as plain data: the UI components fill it, the renderer's
// UI pass draws it, and tests read it without a GL context. Positions are screen pixels
// with the origin at the bottom-left.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/UiRect.h"

namespace rt {

enum class UiShape : std::uint8_t { Solid = 0, RoundedRect = 1, Circle = 2 };
enum class FillMethod : std::uint8_t { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

// Nine places a text can stand in its rectangle.
enum class TextAnchor : std::uint8_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct UiFill {
    FillMethod method = FillMethod::None;
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right,
    // 2 top, 3 left, clockwise.
    int origin = 0;
    float amount = 1.0f;
};

struct UiQuad {
    std::array<Vec2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    Color color;                  // final: graphic colour × tint × group alpha
    UiShape shape = UiShape::Solid;
    float corner_radius = 0.0f;  // pixels (RoundedRect)
    float outline_width = 0.0f;  // pixels; 0 fills the shape
    UiFill fill;
    int clip = -1;  // index into UiDrawList::clips, or -1
};

struct UiText {
    std::array<Vec2, 4> corners;  // the label's rectangle on screen
    std::string text;
    float font_size = 36.0f;  // pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool auto_size = false;  // largest size in [min, max] that fits the rectangle
    float min_size = 10.0f;
    float max_size = 72.0f;
    bool wrap = false;
    bool bold = false;
    Color color;
    Color outline_color{0, 0, 0, 0};
    float outline_width = 0.0f;  // pixels
    int clip = -1;
};

struct UiDrawItem {
    enum class Kind : std::uint8_t { Quad, Text };
    Kind kind = Kind::Quad;
    std::uint32_t index = 0;
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    std::vector<UiText> texts;
    std::vector<UiDrawItem> order;  // back to front
    std::vector<Rect> clips;        // screen rectangles

    void clear() {
        quads.clear();
        texts.clear();
        order.clear();
        clips.clear();
    }
    void add(UiQuad q) {
        order.push_back({UiDrawItem::Kind::Quad, static_cast<std::uint32_t>(quads.size())});
        quads.push_back(std::move(q));
    }
    void add(UiText t) {
        order.push_back({UiDrawItem::Kind::Text, static_cast<std::uint32_t>(texts.size())});
        texts.push_back(std::move(t));
    }
};

}  // namespace rt
