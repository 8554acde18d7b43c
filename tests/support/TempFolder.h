#pragma once
// A folder of one's own in the system's temporary folder, removed with everything in it at the
// end of the scope. Its name is unique, so parallel runs from any checkout never share it.

#include <filesystem>
#include <string>

namespace testing_support {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "vantorel");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// Writes a text file (creating folders); for content made up inside a test.
void write_file(const std::filesystem::path& file, const std::string& text);

}  // namespace testing_support
