/*
 * Reads whole files, replaces them atomically and sets damaged ones aside under numbered names.
 * Failures come back as an empty optional or false rather than as exceptions from the file calls,
 * which take an error code. keep_copy_aside() builds on the other two paths: it reads an existing
 * copy to compare it and writes a new one through the temporary file and rename.
 */
#include "platform/base/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Log.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxAsideCopies = 10000;

const char* kind_of(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a file";
}

std::string not_regular(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    return std::string("not a regular file (") + kind_of(mode) + ")";
}

fs::path aside_name(const fs::path& file, int n) {
    fs::path target = file;
    target += ".corrupt-" + std::to_string(n);
    return target;
}

// Flushes a folder's entries, so a rename inside it survives a power loss.
bool sync_folder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::optional<std::string> read_text_file(const fs::path& file, std::string* problem) {
    // Fills in the reason only when the caller asked for one, and gives every failure path the
    // same empty result.
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return fail(errno == ENOENT ? "missing"
                                    : std::string("unreadable (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode)) return fail(not_regular(info.st_mode));
    // Non-blocking and checked again once open: the name may have been swapped for a pipe.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::string("unreadable (") + std::strerror(errno) + ")");
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(not_regular(info.st_mode));
    }
    std::string text;
    // The size is only a hint for the allocation; the loop reads until end of file, so a file that
    // grows or reports size 0 is still read to its end.
    if (info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (errno == EINTR) continue;
            // The message is built before close(), which may overwrite errno.
            std::string why = std::string("unreadable (") + std::strerror(errno) + ")";
            ::close(fd);
            return fail(why);
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

bool write_text_file_atomic(const fs::path& file, const std::string& text) {
    std::error_code ec;
    // The error code is not checked here: if the folder could not be made, opening the temporary
    // file below fails and is logged.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // The temporary file sits in the target's own folder because a rename cannot cross file
    // systems.
    fs::path temp = file;
    temp += ".tmp";
    // O_TRUNC discards whatever an interrupted earlier write left under this name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_error("[Files] cannot write " + temp.string());
        return false;
    }
    const char* data = text.data();
    size_t left = text.size();
    bool ok = true;
    // write() may take fewer bytes than asked. With 10 bytes left and 4 taken, data moves on by 4
    // and the next call offers the remaining 6.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on disk before the rename makes it the file.
    if (ok && ::fsync(fd) != 0) ok = false;
    // close() can report a write error that was held back until now, so it counts as a failure
    // too.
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
    // The new file is in place; only its folder entry could still be lost.
    if (!sync_folder(file.parent_path()))
        log_warning("[Files] cannot flush the folder of " + file.string());
    return true;
}

std::optional<fs::path> move_file_aside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < kMaxAsideCopies; ++n) {
        fs::path target = aside_name(file, n);
        // symlink_status() does not follow links, so even a dangling link counts as a taken name.
        // The check matters because rename() would silently replace an existing file.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        fs::rename(file, target, ec);
        if (ec) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

std::optional<fs::path> keep_copy_aside(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    for (int n = 1; n < kMaxAsideCopies; ++n) {
        fs::path target = aside_name(file, n);
        if (fs::exists(fs::symlink_status(target, ec))) {
            // A copy that cannot be read yields an empty optional, which never equals the bytes,
            // so the search moves on to the next number.
            if (read_text_file(target) == bytes) return target;
            continue;
        }
        if (!write_text_file_atomic(target, bytes)) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> make_fresh_temp_folder(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp() replaces the X characters in place, so this must be a writable string; afterwards
    // it holds the path of the new folder.
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp picks a name nobody holds and makes the folder in one step, mode 0700.
    if (!::mkdtemp(pattern.data())) {
        log_error("[Files] no temporary folder in " + base.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

}  // namespace rt
