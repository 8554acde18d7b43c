#pragma once
// The C library's numeric locale switched, for one scope, to one whose decimal separator is a
// comma and thousands separator a full stop, as on many designers' machines. The locale is
// built for the test with localedef in a folder of its own (no installed locale is needed)
// and "C" comes back at the end of the scope.

#include <optional>
#include <string>

#include "support/TempFolder.h"

namespace testing_support {

class CommaDecimalLocale {
public:
    CommaDecimalLocale();
    ~CommaDecimalLocale();
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // False, with the reason recorded as a test failure, when the locale could not be made.
    bool active() const { return m_Active; }

private:
    TempFolder m_Folder{"vantorel-locale"};
    std::optional<std::string> m_OldLocpath;
    bool m_Active = false;
};

}  // namespace testing_support
