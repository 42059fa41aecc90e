// What the monkey tells at the end: where it went, what it pressed, what the log said, what it found.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/monkey_actions.h"
#include "app/monkey_memory.h"
#include "platform/log.h"

namespace tiga {

struct MonkeyOptions;

struct MonkeyFinding {
    double at = 0;                   // game seconds
    std::string what;                // "error: ...", "stuck on CS_X: ..."
    std::vector<std::string> trail;  // the scenario lines of the last moves before it
};

class MonkeyReport {
public:
    // A scene was entered at `at` (game seconds); the one before it was left then.
    void entered(const std::string& scene, double at);
    // The scene on screen was left: the game quit, or the run ended.
    void left(double at);
    void counted(MoveKind kind) { ++moves_[static_cast<size_t>(kind)]; }
    void restarted() { ++restarts_; }
    void advertShown() { ++adverts_; }
    // A warning or an error of the log; the same line again is counted with the first. True the first time.
    bool logged(double at, const LogEntry& entry);
    void found(MonkeyFinding finding) { findings_.push_back(std::move(finding)); }

    bool anyFindings() const { return !findings_.empty(); }
    int timesEntered(const std::string& scene) const;
    // The whole report, ending in the verdict line.
    void print(std::ostream& out, const MonkeyOptions& options, double played, const MemoryWatch::Verdict& memory) const;

private:
    struct Visit {
        std::string scene;
        int times = 0;
        double seconds = 0;  // spent in it
    };
    struct Line {
        LogLevel level;
        std::string message;
        double first = 0, last = 0;
        int times = 0;
    };
    std::vector<Visit> visits_;  // in the order first entered
    std::optional<size_t> current_;  // the one on screen
    double since_ = 0;
    std::array<int, static_cast<size_t>(MoveKind::Count)> moves_{};
    int restarts_ = 0;
    int adverts_ = 0;
    std::vector<Line> lines_;
    std::vector<MonkeyFinding> findings_;
};

// "93.5 s"
std::string gameSeconds(double seconds);
// The command that plays the same run again.
std::string replayCommand(const MonkeyOptions& options);

}  // namespace tiga
