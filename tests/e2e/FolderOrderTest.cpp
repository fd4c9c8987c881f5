// The folder-order check of scripts/check-layers: the project keeps it, and it finds each kind of
// fault in a small planted tree.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <sys/wait.h>

#include "RunGame.h"

using namespace e2e;

namespace {

// Runs the check on the tree at root and returns its exit code, with all it printed in out.
RunResult runCheck(const std::filesystem::path& root) {
    RunResult r;
    // The redirection sends error output into the same pipe, since popen reads only standard
    // output; the tests can then find a message whichever stream it went to.
    std::string cmd = std::string(BIRDLANDS_SOURCE_DIR) + "/scripts/check-layers " + root.string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // Called only after the pipe has been read to its end, because pclose closes it and waits for
    // the script; text not yet read would be lost.
    int status = pclose(p);
    // pclose returns a wait status, not the exit code itself, so the code has to be unpacked. A
    // script ended by a signal gives -1, which matches neither the 0 nor the 1 that the tests
    // expect.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A tree in the right order: player below missions, tests mirroring src.
const std::map<std::string, std::string> kSoundTree = {
    {"src/platform/core/Engine.h", "#pragma once\n"},
    {"src/platform/render/Window.h", "#include \"platform/core/Engine.h\"\n"},
    {"src/platform/ui/Button.h", "#pragma once\n#include \"platform/view/Look.h\"\n"},
    {"src/platform/view/Look.h", "#pragma once\n"},
    {"src/player/Bird.h", "#pragma once\n#include \"platform/core/Engine.h\"\n"},
    {"src/player/PlayerComponents.h", "#pragma once\n// player/: the bird.\n"},
    {"src/missions/MissionsComponents.h", "#pragma once\n// missions/: the missions.\n"},
    {"src/missions/Task.cpp", "#include \"missions/Task.h\"\n#include \"player/Bird.h\"\n"},
    {"src/missions/Task.h", "#pragma once\n"},
    {"src/app/main.cpp", "#include \"platform/render/Window.h\"\n#include \"missions/Task.h\"\n"},
    {"tests/player/BirdTest.cpp", "#include \"player/Bird.h\"\n"},
    {"tests/e2e/RunTest.cpp", "\n"},
    {"docs/ARCHITECTURE.md", "The game's own design.\n"},
};

}  // namespace

TEST(FolderOrder, TheProjectKeepsIt) {
    RunResult r = runCheck(BIRDLANDS_SOURCE_DIR);
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// Each case is the sound tree with one file added or replaced, so a fault found can only come from
// that file.
TEST(FolderOrder, TheCheckNamesEachFaultByFileAndLine) {
    struct Case {
        const char* what;
        std::string file, text;
        std::string expected;  // "" for a sound tree
    };
    // Joined from two pieces so that the whole word does not stand in this source, which is itself
    // part of the tree the project's own test checks.
    const std::string designWord = std::string("s") + "pec";
    const Case cases[] = {
        {"a sound tree", "", "", ""},
        {"an include upward", "src/player/Bird.cpp", "#include \"player/Bird.h\"\n#include \"missions/Task.h\"\n",
         "src/player/Bird.cpp:2: player includes missions/Task.h, but missions comes after player"},
        {"the engine layer reaching the game", "src/platform/core/Engine.cpp", "#include \"player/Bird.h\"\n",
         "src/platform/core/Engine.cpp:1: the engine layer includes game code (player/Bird.h)"},
        {"engine code reaching the device", "src/platform/core/Log.cpp", "  #include \"platform/render/Window.h\"\n",
         "src/platform/core/Log.cpp:1: platform/core includes the device layer"},
        {"the view data reaching the widgets", "src/platform/view/Look.h", "#include \"platform/ui/Button.h\"\n",
         "src/platform/view/Look.h:1: platform/view includes platform/ui/Button.h, but ui comes after view in the engine's folder order"},
        {"an engine folder with no place", "src/platform/gadgets/Thing.h", "#pragma once\n",
         "src/platform/gadgets/: an engine folder with no place in the engine's folder order"},
        {"game code reaching the device", "src/player/Look.cpp", "#include \"platform/render/Window.h\"\n",
         "src/player/Look.cpp:1: game code includes the device layer"},
        {"a folder with no place", "src/gadgets/Thing.h", "#pragma once\n",
         "src/gadgets/: a folder with no place in the folder order"},
        {"a folder without its registration file", "src/gadgets/Thing.h", "#pragma once\n",
         "src/gadgets/: no registration file src/gadgets/GadgetsComponents.h"},
        {"a registration file that names no theme", "src/player/PlayerComponents.h", "#pragma once\n// Registers.\n",
         "src/player/PlayerComponents.h: its top comment does not name the folder's theme"},
        {"tests in a folder src lacks", "tests/render/WindowTest.cpp", "\n",
         "tests/render/: no folder src/render for these tests to mirror"},
        {"a design text named", "docs/notes.md", "See the " + designWord + ".\n", "docs/notes.md:1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, or the file planted by an earlier one would bring its
        // fault along.
        Scratch s;
        for (const auto& [file, text] : kSoundTree) s.write(file, text);
        if (!c.file.empty()) s.write(c.file, c.text);
        RunResult r = runCheck(s.path());
        // The sound tree needs a branch of its own: an empty text is found in every string, so the
        // search below would pass whatever was printed.
        if (c.expected.empty()) {
            EXPECT_EQ(r.exitCode, 0) << r.out;
        } else {
            // Exactly 1, so that a script that could not be started, for which the shell gives 126
            // or 127, does not pass as a fault found.
            EXPECT_EQ(r.exitCode, 1) << r.out;
            // A search rather than a comparison, since one planted file can bring more messages
            // than the one its case names.
            EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
        }
    }
}
