#pragma once
// While it lives, SIGTERM, SIGINT and SIGHUP ask the run to end at the next frame instead of
// killing the process, so the end of the run (the final save, the report, the log) still happens.
// A second signal of the same kind ends the process at once, for a game that no longer answers.

namespace bl {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, or 0.
    static int requested();
    // Its name ("SIGTERM").
    static const char* name(int signal);
};

}  // namespace bl
