/*
 * Writes a small locale definition into a temporary folder, compiles it with the localedef program
 * and switches LC_NUMERIC to the result. The C library finds the locale through LOCPATH, so that
 * variable must point at the folder before setlocale is called. The object becomes active only
 * after the decimal separator has been read back as a comma. Locale and environment belong to the
 * whole process, so other threads see the change too.
 */
#include "support/CommaLocale.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Passed on so that localedef runs with this process's environment; POSIX leaves the declaration
// to the program.
extern char** environ;

namespace testing_support {
namespace {

// Serves both as the output folder's name and as the name given to setlocale, which looks for a
// folder of that name under LOCPATH.
constexpr const char* kName = "vantorel_comma";

// Only the numeric category: the others fall back to "C", which localedef warns about.
constexpr const char* kDefinition = R"(LC_NUMERIC
decimal_point ","
thousands_sep "."
grouping 3;3
END LC_NUMERIC
)";

// Runs localedef with its output in `log`; true when it ran at all (its warnings give 1).
bool run_localedef(const std::filesystem::path& source, const std::filesystem::path& out,
                   const std::filesystem::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must come after the open of descriptor 1: the actions run in order, and this sends stderr to
    // the same log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string source_text = source.string();
    std::string out_text = out.string();
    // The -c option keeps the output despite warnings, and --no-archive writes a plain folder
    // instead of adding to the system's locale archive.
    char* argv[] = {const_cast<char*>("localedef"),
                    const_cast<char*>("--no-archive"),
                    const_cast<char*>("-c"),
                    const_cast<char*>("-i"),
                    source_text.data(),
                    out_text.data(),
                    nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "localedef", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    // Any normal exit counts, whatever its code; whether the locale is usable is decided later by
    // setlocale.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status);
}

std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

CommaDecimalLocale::CommaDecimalLocale() {
    const std::filesystem::path& dir = m_Folder.path();
    if (dir.empty()) return;
    std::ofstream(dir / "comma.def") << kDefinition;
    const std::filesystem::path log = dir / "localedef.log";
    if (!run_localedef(dir / "comma.def", dir / kName, log)) {
        ADD_FAILURE() << "cannot run localedef (package libc-bin)";
        return;
    }
    // Copied into a string, because the setenv below may invalidate the pointer from getenv.
    if (const char* old = std::getenv("LOCPATH")) m_OldLocpath = old;
    setenv("LOCPATH", dir.c_str(), 1);
    if (std::setlocale(LC_NUMERIC, kName) == nullptr) {
        ADD_FAILURE() << "localedef made no usable locale (is the locales package installed?):\n"
                      << read_text(log);
        return;
    }
    const std::lconv* conv = std::localeconv();
    if (std::string(conv->decimal_point) != ",") {
        ADD_FAILURE() << "the made locale's decimal separator is '" << conv->decimal_point << "'";
        std::setlocale(LC_NUMERIC, "C");
        return;
    }
    m_Active = true;
}

CommaDecimalLocale::~CommaDecimalLocale() {
    // Leaves the made locale before its files go: m_Folder is destroyed after this body has run.
    std::setlocale(LC_NUMERIC, "C");
    if (m_OldLocpath)
        setenv("LOCPATH", m_OldLocpath->c_str(), 1);
    else
        unsetenv("LOCPATH");
}

}  // namespace testing_support
