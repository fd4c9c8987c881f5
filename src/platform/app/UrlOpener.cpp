#include "platform/app/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core/Engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace bl {

namespace {

constexpr size_t kLongestAddress = 2048;

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Characters of an address that need no quoting anywhere; quotes, backslashes, angle brackets,
// braces, pipes, carets, backticks, spaces and control characters are refused outright.
bool addressCharacter(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::strchr("-._~:/?#[]@!$&()*+,;=%", c) != nullptr && c != '\0';
}

// The address as a log line may show it: no control characters that would split the line.
std::string printable(const std::string& s) {
    std::string out = s.substr(0, std::min(s.size(), kLongestAddress));
    for (char& c : out)
        if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
    return out;
}

// The authority from `start` (to the first "/", "?" or "#") names a host: after any user part
// and before any port, a name or an address in brackets, not empty; a port is digits.
bool namesHost(const std::string& url, size_t start) {
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host = authority, port;
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos || close < 2) return false;
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
        if (!port.empty() && port[0] != ':') return false;
    } else if (size_t colon = authority.find(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon);
    }
    if (host.empty() || (host[0] != '[' && host.find_first_of("[]") != std::string::npos)) return false;
    return port.find_first_not_of("0123456789", 1) == std::string::npos;
}

}  // namespace

UrlOpener::UrlOpener(Engine& engine) : engine_(engine) {
    launcher_ = [this](const std::vector<std::string>& argv) { return spawn(argv); };
}

UrlOpener::~UrlOpener() { reap(); }

bool UrlOpener::isSafeAddress(const std::string& url) {
    if (url.empty() || url.size() > kLongestAddress) return false;
    size_t hostStart;
    if (startsWithNoCase(url, "https://")) hostStart = 8;
    else if (startsWithNoCase(url, "http://")) hostStart = 7;
    else return false;
    if (!namesHost(url, hostStart)) return false;
    return std::all_of(url.begin(), url.end(), [](char c) { return addressCharacter(static_cast<unsigned char>(c)); });
}

bool UrlOpener::open(const std::string& url) {
    Log& log = engine_.log();
    if (!isSafeAddress(url)) {
        log.warning("Refused to open \"" + printable(url) + "\": only plain http and https addresses are opened");
        return false;
    }
    if (!launching_) {
        log.info("Not opening " + url + " without a window");
        return false;
    }
    log.info("Opening " + url);
    if (launcher_({"xdg-open", url})) return true;
    log.warning("Could not start xdg-open to open " + url);
    return false;
}

bool UrlOpener::spawn(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    // In a browser the page opens it in a new tab; the address was checked already.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, argv.back().c_str());
    return true;
#else
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener's chatter stays out of the game's output.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    children_.push_back(pid);
    return true;
#endif
}

void UrlOpener::afterUpdate(Engine&) {
    if (!children_.empty()) reap();
}

// The opener returns once the browser has it; its exit is collected without waiting.
void UrlOpener::reap() {
    std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace bl
