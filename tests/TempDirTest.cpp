// The tests' temporary folders go when the test is done, and those a killed run left behind go
// at the next run.
#include "TempDir.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using bl::test::TempDir;
namespace fs = std::filesystem;

namespace {

// The id of a process that has ended.
long endedProcess() {
    // The child leaves through _exit, which skips the exit handlers it copied from the test
    // program. Waiting for it matters: until it is reaped, its id still exists and kill(pid, 0)
    // would report it as running.
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST(TempDir, TheFolderGoesWithItsContentsEvenWhenMadeReadOnly) {
    // Declared outside the inner block so that the path can still be checked after the TempDir is
    // destroyed.
    fs::path kept;
    {
        TempDir dir("bl-tempdir-test");
        kept = dir.path();
        dir.write("save/saved-values.sqlite3", "x");
        chmod((dir / "save").c_str(), 0500);
        chmod(dir.path().c_str(), 0500);
        EXPECT_TRUE(fs::exists(dir / "save/saved-values.sqlite3"));
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TempDir, ANewFolderRemovesOnlyThoseOfEndedRunsOfItsPrefix) {
    struct Case {
        const char* name;
        std::string folder;
        bool removed;
    };
    const std::string ended = std::to_string(endedProcess());
    const std::string live = std::to_string(getpid());
    // Only the first folder qualifies. In the last one, the text after "bl-tempdir-test-" begins
    // with "x", not with digits, and "abc123" alone has no dash to end a process id.
    const Case cases[] = {
        {"of a run that ended", "bl-tempdir-test-" + ended + "-abc123", true},
        {"of a run still going", "bl-tempdir-test-" + live + "-abc123", false},
        {"of another prefix", "bl-tempdir-other-" + ended + "-abc123", false},
        {"without a process", "bl-tempdir-test-abc123", false},
        {"of a longer prefix", "bl-tempdir-test-x-" + ended + "-abc123", false},
    };
    fs::path base = fs::temp_directory_path();
    // The inner folder makes each one non-empty, so removal has to be recursive.
    for (const Case& c : cases) fs::create_directories(base / c.folder / "inside");
    { TempDir dir("bl-tempdir-test"); }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!fs::exists(base / c.folder), c.removed);
        fs::remove_all(base / c.folder);
    }
}
