/*
 * Turns the command line into a RunOptions value, or throws a UsageError that names the option at
 * fault. Each option's value is checked as it is read, and the rules that involve several options
 * are checked after the last one, so their order does not matter. The helpers check form only:
 * whether a scene, folder or probed object exists is left to the run itself.
 */
#include "platform/app/RunOptions.h"

#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace bl {

// Kept by hand beside parseCommandLine: an option added or a default changed there must be changed
// here too.
const char* usageText() {
    return "usage: birdlands [options]\n"
           "  --scene NAME          start in this scene (default menu)\n"
           "  --headless            no window, GPU or audio; frames advance by 1/40 s\n"
           "  --fixed-step          windowed: frames advance by 1/40 s too, however long they take\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of simulated real time\n"
           "  --input FILE          play a scripted input timeline\n"
           "  --record FILE         windowed: write the session's input as a script to replay\n"
           "  --save-dir DIR        folder of saved-values.sqlite3\n"
           "  --seed N              seed of the random generator\n"
           "  --report FILE|-       write the JSON report at exit\n"
           "  --log FILE|-          write every log line\n"
           "  --screenshot FILE     windowed: save the last frame as PNG\n"
           "  --width W --height H  window size (default 1280 x 720)\n"
           "  --assets DIR          content folder\n"
           "  --probe PATH[,PATH]   report Object/Component.field values at exit\n"
           "  --check               load every scene and template and report problems\n"
           "  --help                this text\n";
}

namespace {

// Longer than any run; beyond it the frame count would not fit.
constexpr double kMaxSeconds = 1e12;
// Larger than any screen, small enough for every size computed from it.
constexpr long long kMaxWindowSide = 16384;

// Parses the whole of the value as a decimal number from min to max, both included. The error text
// follows the bounds: without a max it says "of at least 0", with one "from 64 to 16384".
long long parseInteger(const std::string& option, const std::string& v, long long min,
                       long long max = std::numeric_limits<long long>::max()) {
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(v.c_str(), &end, 10);
    // The empty test is needed because strtoll leaves end at the terminator for empty text, as it
    // does after a good number. "12x" is caught by *end, and a number too big for long long by
    // errno, which is why errno is cleared first.
    if (v.empty() || *end != '\0' || errno != 0 || n < min || n > max)
        throw UsageError(option + ": expected a whole number " +
                         (max == std::numeric_limits<long long>::max()
                              ? "of at least " + std::to_string(min)
                              : "from " + std::to_string(min) + " to " + std::to_string(max)) +
                         ", got \"" + v + "\"");
    return n;
}

// The isfinite test catches "nan", which would pass both range comparisons. The upper bound keeps
// the frame count made from it, at most 4e13, within long long.
double parseSeconds(const std::string& option, const std::string& v) {
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    if (v.empty() || *end != '\0' || !std::isfinite(d) || d < 0 || d > kMaxSeconds)
        throw UsageError(option + ": expected a number of seconds up to 1e12, got \"" + v + "\"");
    return d;
}

bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length of the character; 0 marks a byte that
        // cannot start one. For "é", bytes C3 A9, C3 >> 5 is 6, so n is 2, and A9 >> 6 is 2, a
        // valid following byte.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A character cut off at the end of the text is refused before the loop below would read
        // past it.
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += n;
    }
    return true;
}

// Indices in brackets are plain numbers that fit; the report names the probe, so it is UTF-8.
void checkProbe(const std::string& p) {
    auto bad = [&](const std::string& why) { throw UsageError("--probe: " + why + " in \"" + p + "\""); };
    if (!validUtf8(p)) bad("not UTF-8 text");
    // Visits every opening bracket: in "wheels[12].radius" idx becomes "12". Without a closing
    // bracket idx takes the rest of the text and the probe is refused. The limit of nine digits
    // counts leading zeros and keeps the value within a 32-bit int.
    for (size_t open = p.find('['); open != std::string::npos; open = p.find('[', open + 1)) {
        size_t close = p.find(']', open);
        std::string idx = p.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        if (close == std::string::npos || idx.empty() || idx.size() > 9 ||
            idx.find_first_not_of("0123456789") != std::string::npos)
            bad("an index is a whole number below 1000000000");
    }
}

// Appends to out, so several --probe options add up instead of the last one replacing the others.
void splitProbes(const std::string& v, std::vector<std::string>& out) {
    size_t start = 0;
    // Runs once more when start equals the size, so that an empty value or a trailing comma gives
    // an empty probe, which is refused below, instead of passing unnoticed.
    while (start <= v.size()) {
        size_t comma = v.find(',', start);
        std::string p = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // The dot is searched from the slash on, so dots in the object's name do no harm. In
        // "Car/Rigidbody.mass" the slash is at 3 and the dot at 13. The report splits probes in
        // the same way and relies on both being there.
        auto slash = p.find('/');
        if (slash == std::string::npos || slash == 0 || p.find('.', slash) == std::string::npos ||
            p.find('.', slash) == slash + 1)
            throw UsageError("--probe: expected Object/Component.field, got \"" + p + "\"");
        checkProbe(p);
        out.push_back(p);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

// An empty name would silently mean "no file" for an option that asks for one.
const std::string& fileName(const std::string& option, const std::string& v) {
    if (v.empty()) throw UsageError(option + ": needs a file name, got \"\"");
    return v;
}

}  // namespace

std::optional<long long> RunOptions::frameLimit() const {
    // An explicit frame count wins, which matters only for options built in code, since the parser
    // refuses both together.
    if (frames) return frames;
    // Rounded to the nearest frame of 1/40 s: 2.5 seconds give 100 frames, 0.01 seconds give 0.
    if (seconds) return static_cast<long long>(std::llround(*seconds * 40.0));
    return std::nullopt;
}

RunOptions parseCommandLine(const std::vector<std::string>& args) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and steps i past it, so "--scene
        // --headless" names a scene "--headless". The reference a still names the option
        // afterwards, which the error messages need.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + ": needs a value");
            return args[++i];
        };
        if (a == "--scene") o.scene = value();
        else if (a == "--headless") o.headless = true;
        else if (a == "--fixed-step") o.fixedStep = true;
        else if (a == "--frames") o.frames = parseInteger(a, value(), 0);
        else if (a == "--seconds") o.seconds = parseSeconds(a, value());
        else if (a == "--input") o.inputFile = value();
        else if (a == "--record") o.recordFile = fileName(a, value());
        else if (a == "--save-dir") o.saveDir = value();
        else if (a == "--seed") o.seed = static_cast<unsigned long long>(parseInteger(a, value(), 0));
        else if (a == "--report") o.reportFile = fileName(a, value());
        else if (a == "--log") o.logFile = fileName(a, value());
        else if (a == "--screenshot") o.screenshotFile = fileName(a, value());
        else if (a == "--width") o.width = static_cast<int>(parseInteger(a, value(), 64, kMaxWindowSide));
        else if (a == "--height") o.height = static_cast<int>(parseInteger(a, value(), 64, kMaxWindowSide));
        else if (a == "--assets") o.assetsDir = value();
        else if (a == "--probe") splitProbes(value(), o.probes);
        else if (a == "--check") o.check = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else throw UsageError("unknown option \"" + a + "\" (see --help)");
    }
    // The default is "menu", so the name can be empty only when an empty value was given.
    if (o.scene.empty()) throw UsageError("--scene: needs a scene name");
    if (o.frames && o.seconds) throw UsageError("--frames and --seconds: give one of them");
    if (o.headless && !o.recordFile.empty())
        throw UsageError("--record: records windowed runs; a headless run has nothing to record");
    return o;
}

}  // namespace bl
