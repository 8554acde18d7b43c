#include "core/Data/PrettyValue.h"

#include <charconv>

#include "core/Utilities/Utilities.h"

namespace Vantorel::Core::Data {

std::string PrettyValue::GetPrettyValue(std::int64_t _number) {
    return Utilities::Utilities::GetPrettyValue(_number);
}

float PrettyValue::m_Value() const {
    if (m_LongValue < 1000) return static_cast<float>(m_LongValue);
    const std::string text = m_PrettyValue();
    // from_chars, unlike strtof, ignores the process locale's decimal separator, and the
    // text is always written with a full stop.
    float value = 0.0f;
    std::from_chars(text.data(), text.data() + text.size() - 1, value);
    return value;
}

std::string PrettyValue::m_Prefix() const {
    if (m_LongValue < 1000) return {};
    std::string text = m_PrettyValue();
    return text.substr(text.size() - 1);
}

}  // namespace Vantorel::Core::Data
