#pragma once
// Runs the game binary as a user would and captures what it prints.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Scratch {
public:
    Scratch() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("bl-e2e-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path operator/(const std::string& rel) const { return dir_ / rel; }
    const std::filesystem::path& path() const { return dir_; }
    void write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }

private:
    std::filesystem::path dir_;
};

// Runs the game with `args` (shell words, already quoted where needed).
inline RunResult runGame(const std::string& args, const Scratch& scratch, const std::string& env = "") {
    RunResult r;
    auto errFile = scratch / "stderr.txt";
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

}  // namespace e2e
