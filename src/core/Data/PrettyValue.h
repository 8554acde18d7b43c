#pragma once
// A number with its thousands-suffix text (1.5K, 3M) for coins, costs and rewards.

#include <cstdint>
#include <string>

namespace Vantorel::Core::Data {

class PrettyValue {
public:
    explicit PrettyValue(std::int64_t _value = 0) : m_LongValue(_value) {}

    std::int64_t m_LongValue;

    std::string m_PrettyValue() const { return GetPrettyValue(m_LongValue); }
    // The numeric part of the text (1500 gives 1.5); the number itself below 1000.
    float m_Value() const;
    // The suffix letter; empty below 1000.
    std::string m_Prefix() const;

    static std::string GetPrettyValue(std::int64_t _number);
};

}  // namespace Vantorel::Core::Data

namespace Vantorel::Custom::Utilities {

class CustomUtilities {
public:
    static Core::Data::PrettyValue PrettyValue(std::int64_t _number) {
        return Core::Data::PrettyValue(_number);
    }
};

}  // namespace Vantorel::Custom::Utilities
