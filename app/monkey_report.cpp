// Keeping the monkey's tally and printing it.
#include "app/monkey_report.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "app/monkey.h"
#include "platform/diagnostic.h"

namespace tiga {

// Visits are merged by scene name, so returning to a scene adds to its first entry and the list
// keeps the order of first visits. With A entered at 0, B at 10, A again at 25 and the run left at
// 30, A ends with 2 times and 10 + 5 = 15 seconds, B with 1 time and 15 seconds.
void MonkeyReport::entered(const std::string& scene, double at) {
    // The scene before must be closed while current_ and since_ still describe it; both are
    // overwritten below, and its time would be lost.
    left(at);
    auto visit = std::find_if(visits_.begin(), visits_.end(), [&](const Visit& v) { return v.scene == scene; });
    if (visit == visits_.end()) visit = visits_.insert(visits_.end(), Visit{scene});
    ++visit->times;
    // An index is kept, not an iterator or pointer, because a later insert may move the vector's
    // storage.
    current_ = static_cast<size_t>(visit - visits_.begin());
    since_ = at;
}

void MonkeyReport::left(double at) {
    // since_ means something only while current_ is set. The reset below makes a second call in a
    // row add nothing.
    if (current_) visits_[*current_].seconds += at - since_;
    current_.reset();
}

int MonkeyReport::timesEntered(const std::string& scene) const {
    for (const Visit& v : visits_)
        if (v.scene == scene) return v.times;
    return 0;
}

// Level and message together identify a line. The same warning at 3.0, 8.0 and 12.5 leaves one
// entry with first 3.0, last 12.5 and times 3, and only the first call returns true.
bool MonkeyReport::logged(double at, const LogEntry& entry) {
    for (Line& line : lines_)
        if (line.level == entry.level && line.message == entry.message) {
            line.last = at;
            ++line.times;
            return false;
        }
    lines_.push_back({entry.level, entry.message, at, at, 1});
    return true;
}

void MonkeyReport::print(std::ostream& out, const MonkeyOptions& options, double played, const MemoryWatch::Verdict& memory) const {
    out << "monkey: seed " << options.run.seed << ", " << gameSeconds(played) << " of game time from " << options.run.scene << '\n';
    out << "scenes visited:" << (visits_.empty() ? " none\n" : "\n");
    for (const Visit& v : visits_)
        out << "  " << v.scene << ": entered " << v.times << (v.times == 1 ? " time, " : " times, ") << gameSeconds(v.seconds) << '\n';
    int total = 0;
    for (int n : moves_) total += n;
    out << "presses: " << total << " (";
    // counted() indexes moves_ by the enumerator's value, so casting k back gives the matching
    // kind. This needs the kinds to run from 0 up to Count without gaps.
    for (size_t k = 0; k < moves_.size(); ++k) out << (k ? ", " : "") << moves_[k] << ' ' << moveKindName(static_cast<MoveKind>(k));
    out << ")\n";
    out << "adverts shown: " << adverts_ << '\n';
    out << "restarts: " << restarts_ << '\n';
    out << "warnings and errors:" << (lines_.empty() ? " none\n" : "\n");
    for (const Line& line : lines_) {
        out << "  " << gameSeconds(line.first) << ": ";
        // "FILE:LINE:COLUMN: error: ..." says its level already.
        if (!hasSeverity(line.message)) out << logLevelName(line.level) << ": ";
        out << line.message;
        if (line.times > 1) out << " (" << line.times << " times, the last at " << gameSeconds(line.last) << ')';
        out << '\n';
    }
    out << "memory: ";
    // Both figures are needed for the comparison; when either is missing the line says "not
    // watched".
    if (memory.atOneMinute && memory.atEnd)
        out << megabytes(*memory.atOneMinute) << " at one minute, " << megabytes(*memory.atEnd) << " at the end\n";
    else
        out << "not watched (a run of a minute or less, or no figure from the system)\n";
    for (const MonkeyFinding& f : findings_) {
        out << "finding at " << gameSeconds(f.at) << " (seed " << options.run.seed << "): " << f.what << '\n';
        if (!f.trail.empty()) out << "  the moves before it:\n";
        for (const std::string& line : f.trail) out << "    " << line << '\n';
    }
    if (findings_.empty())
        out << "verdict: ok\n";
    else
        out << "verdict: " << findings_.size() << (findings_.size() == 1 ? " finding" : " findings") << "; replay with "
            << replayCommand(options) << '\n';
}

std::string gameSeconds(double seconds) {
    char text[32];
    // Rounding happens only in the text; the sums keep their full precision. snprintf cuts an
    // overlong number to fit the buffer.
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

std::string replayCommand(const MonkeyOptions& options) {
    std::string command = "tiga run --monkey " + std::to_string(options.seconds) + " --seed " + std::to_string(options.run.seed);
    // Length and seed are written every time, the options from here on only when they differ from
    // the value compared with.
    if (options.run.scene != kStartMenuScene) command += " --scene " + options.run.scene;
    if (options.run.contentDir != TIGA_CONTENT_DIR) command += " --content " + options.run.contentDir.string();
    if (!options.run.ads) command += " --no-ads";
    return command;
}

}  // namespace tiga
