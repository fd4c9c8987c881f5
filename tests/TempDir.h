#pragma once
// A folder of its own under the system's temporary folder for one test, removed with everything
// in it when the test lets go of it. Named "<prefix>-<process>-XXXXXX": a run that was killed
// (a timeout, a crash) cannot remove its folders, so each new one first removes those of its
// prefix whose process is gone.

#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bl::test {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "bl-test") {
        namespace fs = std::filesystem;
        fs::path base = fs::temp_directory_path();
        removeLeftovers(base, prefix);
        std::string pattern = (base / (prefix + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        namespace fs = std::filesystem;
        std::error_code ec;
        // A test may have taken its own rights away (a read-only save folder).
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }
    void write(const std::string& rel, const std::string& text) const {
        auto p = path_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

private:
    // Folders "<prefix>-<pid>-..." of processes that no longer run.
    static void removeLeftovers(const std::filesystem::path& base, const std::string& prefix) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix + "-", 0) != 0) continue;
            std::string rest = name.substr(prefix.size() + 1);
            size_t dash = rest.find('-');
            if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash) continue;
            long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
                std::error_code ignored;
                std::filesystem::remove_all(entry.path(), ignored);
            }
        }
    }

    std::filesystem::path path_;
};

}  // namespace bl::test
