// Where the saves go with no --save-dir: the same folder whatever folder the game starts from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/app/Runner.h"

using namespace bl;

namespace {

// Sets an environment variable for one case (nullopt: unset) and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(SaveFolder, TheDataFolderComesFromAnAbsoluteXdgDataHomeOrHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string folder;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/birdlands"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/birdlands"},
        {"", "/home/ann", "/home/ann/.local/share/birdlands"},
        {"data", "/home/ann", "/home/ann/.local/share/birdlands"},
        {"./data", std::nullopt, "birdlands-data"},
        {std::nullopt, "ann", "birdlands-data"},
    };
    for (const Case& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(Runner::defaultSaveDir(), c.folder) << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)")
                                                      << " HOME=" << c.home.value_or("(unset)");
    }
}
