#include "platform/base/Files.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/Log.h"

namespace rt {

namespace fs = std::filesystem;

std::optional<std::string> read_text_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

bool write_text_file_atomic(const fs::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_error("[Files] cannot write " + temp.string());
        return false;
    }
    const char* data = text.data();
    size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on disk before the rename makes it the file.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        log_error("[Files] writing " + temp.string() + " failed");
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        log_error("[Files] cannot replace " + file.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<fs::path> move_file_aside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path target = file;
        target += ".corrupt-" + std::to_string(n);
        if (fs::exists(target, ec)) continue;
        fs::rename(file, target, ec);
        if (ec) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

}  // namespace rt
