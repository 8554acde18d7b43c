/*
 * Makes a uniquely named folder, held by a TempFolder until its destructor removes it.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <cstring>
#include <vector>

namespace testing_support {

TempFolder::TempFolder(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = ".";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp fills in the X's in place, so it needs a writable, terminated copy.
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder " << pattern << ": "
                      << std::strerror(errno);
        // m_Path stays empty, which tells the destructor there is nothing to remove.
        return;
    }
    m_Path = name.data();
}

TempFolder::~TempFolder() {
    if (m_Path.empty()) return;
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

void write_file(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace testing_support
