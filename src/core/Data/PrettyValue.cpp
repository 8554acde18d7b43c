#include "core/Data/PrettyValue.h"

#include <cstdlib>

#include "core/Utilities/Utilities.h"

namespace Vantorel::Core::Data {

std::string PrettyValue::GetPrettyValue(std::int64_t _number) {
    return Utilities::Utilities::GetPrettyValue(_number);
}

float PrettyValue::m_Value() const {
    if (m_LongValue < 1000) return static_cast<float>(m_LongValue);
    std::string text = m_PrettyValue();
    text.pop_back();
    return std::strtof(text.c_str(), nullptr);
}

std::string PrettyValue::m_Prefix() const {
    if (m_LongValue < 1000) return {};
    std::string text = m_PrettyValue();
    return text.substr(text.size() - 1);
}

}  // namespace Vantorel::Core::Data
