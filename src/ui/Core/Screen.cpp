#include "ui/Core/Screen.h"

#include <cmath>
#include <limits>

namespace Vantorel::Core::UI {

float DisplayDiagonalInches(rt::Vec2 _screenPixels, float _dpi) {
    // An unknown density reads as an endless display rather than a division by zero.
    if (_dpi <= 0.0f) return std::numeric_limits<float>::infinity();
    float w = _screenPixels.x / _dpi;
    float h = _screenPixels.y / _dpi;
    return std::sqrt(w * w + h * h);
}

float CanvasMatchFor(rt::Vec2 _screenPixels, float _dpi, rt::Vec2 _reference) {
    // Cross-multiplied: narrower means width / height below the reference's.
    const bool narrower = _screenPixels.x * _reference.y < _reference.x * _screenPixels.y;
    if (narrower) return 0.0f;
    return DisplayDiagonalInches(_screenPixels, _dpi) >= 7.5f ? 1.0f : 0.0f;
}

}  // namespace Vantorel::Core::UI
