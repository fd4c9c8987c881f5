#pragma once
// Opens web addresses in the desktop's browser through its opener (xdg-open). The address is
// handed over as one argument of a process started without a shell, and only http and https
// addresses that carry no quoting, space or control characters are handed over at all. Until a
// window runs (headless runs and tests), a request is only logged.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace bl {

class UrlOpener : public EngineSystem {
public:
    // Starts a program with these arguments (argv[0] is the program); false when it could not.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit UrlOpener(Engine& engine);
    ~UrlOpener() override;

    // Whether requests reach the opener; the runner switches this on for a windowed run.
    void setLaunching(bool on) { launching_ = on; }
    bool launching() const { return launching_; }
    // Replaces the process start (tests).
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    // Opens `url` when it is a safe http(s) address; logs what it did. True when handed over.
    bool open(const std::string& url);
    // An http or https address with a host and only characters an address may carry unquoted.
    static bool isSafeAddress(const std::string& url);

    void afterUpdate(Engine&) override;

private:
    bool spawn(const std::vector<std::string>& argv);
    void reap();

    Engine& engine_;
    bool launching_ = false;
    Launcher launcher_;
    std::vector<int> children_;
};

}  // namespace bl
