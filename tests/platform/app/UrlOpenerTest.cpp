/*
 * Checks which addresses the opener accepts and how they reach the program that opens them. Most
 * tests use a fixture whose launcher only notes the argument list, so no process starts; they
 * cover the filter, the log, the switch that turns launching off, and the game components that
 * pass addresses on. The last test keeps the real launcher and puts a script of its own first on
 * PATH to see what a started process receives.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "flow/ButtonUrl.h"
#include "flow/MenuManager.h"
#include "platform/app/UrlOpener.h"
#include "platform/content/ContentFixture.h"
#include "platform/core/Engine.h"

using namespace bl;

namespace {

struct UrlOpenerTest : testing::Test {
    Engine engine;
    UrlOpener& opener = engine.system<UrlOpener>();
    // One argument list for each launch, with the program name first and the address second.
    std::vector<std::vector<std::string>> started;

    UrlOpenerTest() {
        opener.setLaunching(true);
        // Stands in for starting a process; returning true reports the launch as successful, so
        // open returns true as well.
        opener.setLauncher([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
    }
};

TEST_F(UrlOpenerTest, OnlyPlainHttpAndHttpsAddressesReachTheOpenerAsOneArgument) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=1&c=2#top", true},
        {"https://example.org/$(touch$IFS/tmp/pwned);ls", true},  // no shell sees it: harmless
        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/`id`", false},
        {"https://example.org/\"quoted\"", false},
        {"https://example.org/'x'", false},
        {"https://example.org/a|b", false},
        {"https://example.org/a\nb", false},
        {"https://example.org/<script>", false},
        {"https://example.org/\\x", false},
        // The host is what is opened: an address with none goes nowhere a player chose.
        {"https://?q=1", false},
        {"https://#frag", false},
        {"https://@", false},
        {"https://:443", false},
        {"https://user@/path", false},
        {"https://[]/", false},
        {"https://example.org:44a3/", false},
        {"https://exa[mple.org/", false},
        {"https://user@example.org:443/a", true},
        {"https://[::1]:8080/", true},
        {"https://example.org?q=1", true},
        {"https://example.org#top", true},
    };
    for (const Case& c : cases) {
        // Clears what the previous case launched, so the counts below belong to this address
        // alone.
        started.clear();
        EXPECT_EQ(opener.open(c.url), c.opened) << c.url;
        if (c.opened) {
            ASSERT_EQ(started.size(), 1u) << c.url;
            EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(started.empty()) << c.url;
        }
    }
    // The table has 23 refused addresses, so each logs one warning and the accepted ones add none.
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 23);
}

TEST_F(UrlOpenerTest, ARefusedAddressIsLoggedOnOneLine) {
    opener.open("file:///etc/passwd\nsecond line");
    ASSERT_FALSE(engine.log().lines().empty());
    const LogLine& line = engine.log().lines().back();
    EXPECT_EQ(line.level, LogLevel::Warning);
    // The line break must come out as a question mark, so text in an address cannot begin a log
    // line of its own.
    EXPECT_EQ(line.text.find('\n'), std::string::npos);
    EXPECT_NE(line.text.find("file:///etc/passwd?second line"), std::string::npos);
}

TEST_F(UrlOpenerTest, WithoutAWindowARequestIsOnlyLogged) {
    // The address is one the filter accepts, so the refusal can only come from launching being
    // off.
    opener.setLaunching(false);
    EXPECT_FALSE(opener.open("https://example.org/privacy"));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(engine.log().countText("Not opening https://example.org/privacy without a window"), 1);
}

TEST_F(UrlOpenerTest, TheButtonsAndTheMenuOpenTheirAddressesThroughIt) {
    GameObject& o = engine.createObject("btnOpenUrlYouTube");
    ButtonUrl& channel = o.addComponent<ButtonUrl>();
    channel.url = "https://video.example.org/channel";
    channel.OpenUrlYouTube();
    o.addComponent<MenuManager>().OpenGameURL("https://example.org/game");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0][1], "https://video.example.org/channel");
    EXPECT_EQ(started[1][1], "https://example.org/game");
}

// The real start, with a stand-in opener first on PATH that writes down what it was given.
TEST(UrlOpenerProcess, TheOpenerGetsTheAddressAsItsOnlyArgumentAndNoShellRunsIt) {
    bl::test::TempDir dir;
    std::filesystem::path fake = dir.path() / "xdg-open";
    std::filesystem::path record = dir.path() / "args.txt";
    std::filesystem::path pwned = dir.path() / "pwned";
    // The script writes its argument count on the first line and then each argument on a line of
    // its own.
    std::ofstream(fake) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << "'\n";
    chmod(fake.c_str(), 0755);
    // Copied into a string, because setenv below may invalidate the pointer that getenv returns.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);

    Engine engine;
    UrlOpener& opener = engine.system<UrlOpener>();
    opener.setLaunching(true);
    // Were a shell to expand this, $IFS would act as the space that the filter refuses, and touch
    // would create the pwned file.
    std::string url = "https://example.org/?q=$(touch$IFS" + pwned.string() + ");touch$IFS" + pwned.string();
    EXPECT_TRUE(opener.open(url));
    // The opener runs as a separate process, so the test polls for its file for up to 200 * 10 ms
    // = 2 s.
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell's redirection creates the file before printf fills it, so its existence alone does
    // not mean that the text is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    setenv("PATH", oldPath.c_str(), 1);

    std::ifstream in(record);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::filesystem::exists(pwned));
}

}  // namespace
