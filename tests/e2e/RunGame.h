#pragma once
// Runs the game binary as a user would and captures what it prints.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "TempDir.h"

extern char** environ;

namespace e2e {

// The exit code stays -1 when the shell could not be started or did not exit normally.
struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// A file that cannot be opened gives an empty string, not an error.
inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Scratch {
public:
    std::filesystem::path operator/(const std::string& rel) const { return dir_ / rel; }
    const std::filesystem::path& path() const { return dir_.path(); }
    void write(const std::string& rel, const std::string& text) const { dir_.write(rel, text); }

private:
    bl::test::TempDir dir_{"bl-e2e"};
};

// Runs the game with `args` (shell words, already quoted where needed); its standard error goes to
// the file `errName` of `scratch`.
inline RunResult runGame(const std::string& args, const Scratch& scratch, const std::string& env = "",
                         const std::string& errName = "stderr.txt") {
    RunResult r;
    auto errFile = scratch / errName;
    std::string cmd = env + " " + BIRDLANDS_BINARY + std::string(" ") + args + " 2>" + errFile.string();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = slurp(errFile);
    return r;
}

// The game started in the background, its output going to files.
class Background {
public:
    Background(const std::vector<std::string>& args, const Scratch& s) {
        std::vector<std::string> all{BIRDLANDS_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        // The pointers refer into `all`, which must not change until the spawn; the list has to
        // end in a null.
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, (s / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, (s / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Background() {
        // After a wait the pid may belong to another process, so it is not signalled again.
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            wait();
        }
    }
    pid_t pid() const { return pid_; }
    // The exit code, or 128 + the signal that killed it.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        // SIGKILL, signal 9, gives 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
};

}  // namespace e2e
