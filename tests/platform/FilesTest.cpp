/*
 * Checks that save files are replaced whole, reach the disk in order, and that damaged ones are
 * kept under numbered names. The tests work on real files in a data folder and read the results
 * back. To see disk flushes, this program defines its own fsync, which notes the call and hands it
 * to the C library. The notes are shared by the whole program, so a test must clear them just
 * before the write it wants to watch.
 */
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RuntimeHarness.h"

// Every fsync of this program is noted (with the folder it was called on, if any) and then
// passed on, so a test can see that a save reaches the disk in the right order.
namespace {
struct SyncNote {
    bool is_folder = false;
    std::string path;
};
// The list is built on first use, so it is ready whenever fsync is first called, even during
// start-up.
std::vector<SyncNote>& sync_notes() {
    static std::vector<SyncNote> notes;
    return notes;
}
}  // namespace

// A definition in the program itself is found before the C library's, so calls to fsync arrive
// here. RTLD_NEXT then looks up the following definition, and the static keeps it for later calls.
extern "C" int fsync(int fd) {
    using Real = int (*)(int);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
    struct stat info {};
    SyncNote note;
    if (::fstat(fd, &info) == 0) note.is_folder = S_ISDIR(info.st_mode);
    char target[4096];
    // Linux shows an open descriptor as a link under /proc/self/fd, which is how a path is found
    // from a bare number.
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink does not add a closing zero, so the text is taken by the returned length. A failure
    // returns -1 and leaves the path empty.
    ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n > 0) note.path.assign(target, static_cast<size_t>(n));
    sync_notes().push_back(std::move(note));
    return real ? real(fd) : 0;
}

namespace runtime_tests {
namespace {

namespace fs = std::filesystem;

// A directory iterator gives entries in no fixed order, so the names are sorted before they are
// compared with a fixed list.
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FilesTest, AtomicWriteCreatesOrReplacesAndLeavesNoTempFile) {
    fs::path dir = testing_support::fresh_data_dir("files");
    fs::path file = dir / "deep" / "save.json";
    ASSERT_TRUE(rt::write_text_file_atomic(file, "first"));
    EXPECT_EQ(rt::read_text_file(file), "first");
    ASSERT_TRUE(rt::write_text_file_atomic(file, "second, longer than the first"));
    EXPECT_EQ(rt::read_text_file(file), "second, longer than the first");
    // Empty text is a valid save: the file must exist and read as empty, not count as missing.
    ASSERT_TRUE(rt::write_text_file_atomic(file, ""));
    EXPECT_EQ(rt::read_text_file(file), "");
    // With one name left in the folder after three writes, no helper file was left behind.
    EXPECT_EQ(listing(dir / "deep"), std::vector<std::string>{"save.json"});
}

TEST(FilesTest, AtomicWriteReplacesTheFileInsteadOfRewritingIt) {
    // A second name for the old file must keep the old text: a write in place would change it.
    fs::path dir = testing_support::fresh_data_dir("files");
    fs::path file = dir / "save.json";
    ASSERT_TRUE(rt::write_text_file_atomic(file, "old text"));
    fs::create_hard_link(file, dir / "old.json");
    ASSERT_TRUE(rt::write_text_file_atomic(file, "new"));
    EXPECT_EQ(rt::read_text_file(file), "new");
    EXPECT_EQ(rt::read_text_file(dir / "old.json"), "old text");
    // The count would be 2 if both names still shared one file. It is 1 because save.json now
    // names a new file and the old one is left to old.json.
    EXPECT_EQ(fs::hard_link_count(file), 1u);
}

TEST(FilesTest, AtomicWriteFlushesTheFolderAfterTheRename) {
    fs::path dir = testing_support::fresh_data_dir("files");
    fs::path file = dir / "save.json";
    ASSERT_TRUE(rt::write_text_file_atomic(file, "first"));
    // Drops the notes of the first write, so the count of two below belongs to the replacing write
    // alone.
    sync_notes().clear();
    ASSERT_TRUE(rt::write_text_file_atomic(file, "second"));
    std::vector<SyncNote> notes = std::exchange(sync_notes(), {});
    ASSERT_EQ(notes.size(), 2u) << "the new file, then its folder";
    // The file's content is flushed first, so that the new name cannot survive a crash while
    // pointing at text that was not yet on disk. Flushing the folder afterwards makes the rename
    // itself last.
    EXPECT_FALSE(notes[0].is_folder);
    EXPECT_TRUE(notes[1].is_folder);
    // Compares the folders themselves and not their spelling, since the noted path has its links
    // resolved and dir may not.
    EXPECT_TRUE(fs::equivalent(notes[1].path, dir)) << notes[1].path;
}

TEST(FilesTest, OnlyRegularFilesAreRead) {
    fs::path dir = testing_support::fresh_data_dir("files");
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    struct Case {
        const char* name;
        const char* problem;
    };
    for (const Case& c : {Case{"pipe", "not a regular file"}, Case{"folder", "a directory"},
                          Case{"missing", "missing"}}) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_FALSE(rt::read_text_file(dir / c.name, &problem).has_value());  // and returns
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(FilesTest, KeepCopyAsideLeavesTheFileAndCopiesOnlyOnce) {
    fs::path dir = testing_support::fresh_data_dir("files");
    fs::path file = dir / "save.json";
    // Number 1 is taken by a copy with other text, so the new copy has to compare contents, find
    // no match and move on to number 2.
    testing_support::write_file(dir / "save.json.corrupt-1", "an older bad one");
    testing_support::write_file(file, "odd but readable");
    auto copy = rt::keep_copy_aside(file, "odd but readable");
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->filename(), "save.json.corrupt-2");
    EXPECT_EQ(rt::read_text_file(file), "odd but readable");
    EXPECT_EQ(rt::read_text_file(*copy), "odd but readable");
    // Read again before anything was saved: the copy already kept is named, not a new one.
    EXPECT_EQ(rt::keep_copy_aside(file, "odd but readable"), copy);
    EXPECT_FALSE(fs::exists(dir / "save.json.corrupt-3"));
}

TEST(FilesTest, AtomicWriteThatCannotHappenLogsAndKeepsTheOldFile) {
    fs::path dir = testing_support::fresh_data_dir("files");
    // A file stands where the parent folder would be needed, so the write fails before there is a
    // place for the new text.
    testing_support::write_file(dir / "blocker", "a file where a folder should be");
    LogCapture log;
    EXPECT_FALSE(rt::write_text_file_atomic(dir / "blocker" / "save.json", "x"));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);

    fs::create_directories(dir / "taken.json");  // a folder in the way of the rename
    // Forgets the first failure's error, so the next count of 1 belongs to the second failure.
    log.Clear();
    EXPECT_FALSE(rt::write_text_file_atomic(dir / "taken.json", "x"));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);
    EXPECT_TRUE(fs::is_directory(dir / "taken.json"));
    // The second failure comes at the rename, when the new text may already be in a helper file.
    // The listing shows that nothing of it stays.
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"blocker", "taken.json"}));
}

TEST(FilesTest, MoveFileAsideKeepsEachBadCopy) {
    fs::path dir = testing_support::fresh_data_dir("files");
    fs::path file = dir / "save.json";
    testing_support::write_file(file, "bad one");
    auto first = rt::move_file_aside(file);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->filename(), "save.json.corrupt-1");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(rt::read_text_file(*first), "bad one");

    // The same name goes bad a second time. It must get number 2, as using number 1 again would
    // overwrite the first bad copy.
    testing_support::write_file(file, "bad two");
    auto second = rt::move_file_aside(file);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->filename(), "save.json.corrupt-2");
    EXPECT_EQ(rt::read_text_file(*first), "bad one");
    EXPECT_EQ(rt::read_text_file(*second), "bad two");

    // With no file to move, the result is empty instead of a path to something that does not
    // exist.
    EXPECT_FALSE(rt::move_file_aside(dir / "missing.json").has_value());
}

}  // namespace
}  // namespace runtime_tests
