// The monkey's run: engines started and restarted, moves and pauses, and the watches between frames.
#include "app/monkey.h"

#include <deque>
#include <map>
#include <memory>
#include <ostream>

#include "app/game_types.h"
#include "app/monkey_actions.h"
#include "app/monkey_memory.h"
#include "app/monkey_report.h"
#include "app/monkey_screen.h"
#include "app/monkey_stuck.h"
#include "app/scenario_commands.h"
#include "platform/diagnostic.h"
#include "platform/engine.h"
#include "platform/headless/recorders.h"
#include "platform/house_ads.h"
#include "platform/resident_memory.h"

namespace tiga {

namespace {

constexpr int kFps = 60;
constexpr size_t kTrail = 12;          // scenario lines kept to show what led to a finding
constexpr int kFramesBetweenLooks = 10;  // of the stuck watch during a pause

// FNV-1a: the same number on every machine and in the browser.
uint64_t nameHash(const std::string& name) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : name) hash = (hash ^ c) * 0x100000001b3ULL;
    return hash;
}

class Monkey {
public:
    Monkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err), endFrame_(static_cast<uint64_t>(options.seconds) * kFps) {
        // Its own numbers, apart from the game's: a game that draws more or fewer does not change the moves.
        // The start scene is mixed in, so that one seed from two menus does not end up playing the same.
        random_.InitState(options.run.seed ^ nameHash(options.run.scene));
    }

    int run() {
        registerGameTypes();
        if (!start(options_.run.seed)) return finish();
        while (frames() < endFrame_) {
            Move move = makeMove(*play_, random_);
            if (!move.lines.empty()) report_.counted(move.kind);
            for (std::string& line : move.lines) remember(std::move(line));
            if (!lookAround(true)) continue;
            int pause = pauseFrames(random_);
            int played = 0;
            while (played < pause && frames() < endFrame_) {
                play_->playFrames(1);
                ++played;
                if (!lookAround(played % kFramesBetweenLooks == 0)) break;
            }
            if (played > 0) remember("frames " + std::to_string(played));
        }
        engine_->shutdown();
        drainLog();
        return finish();
    }

private:
    uint64_t frames() const { return framesBefore_ + engine_->time().frameCount; }
    double now() const { return static_cast<double>(frames()) / kFps; }

    // A fresh engine on the start scene, as the app starts; the preferences of the last one carry over,
    // as a phone keeps them.
    bool start(uint64_t seed) {
        std::map<std::string, float> kept;
        if (engine_) {
            kept = engine_->prefs().values();
            framesBefore_ += engine_->time().frameCount;
        }
        play_.reset();
        engine_ = std::make_unique<Engine>(EngineConfig{options_.run.contentDir, options_.run.prefsFile}, Services::headless());
        play_ = std::make_unique<ScenarioPlay>(ScenarioPlay{*engine_, err_, err_});
        if (options_.run.prefsFile.empty())
            for (auto& [key, value] : kept) engine_->prefs().SetFloat(key, value);
        // The game's own adverts, as the window shows them: a card between games that a tap closes.
        if (options_.run.ads) installHouseAds(*engine_);
        else engine_->services().ads.reset();
        engine_->random().InitState(seed);
        stuck_.reset();
        seenRoot_ = nullptr;
        covered_ = false;
        bool started = engine_->loadSceneNow(options_.run.scene);
        drainLog();
        if (!started) {
            report_.found({now(), "the start scene " + inQuotes(options_.run.scene) + " would not load", {}});
            return false;
        }
        noticeScene();
        // Nothing is on screen, laid out, before the first frame: no finger gets there sooner.
        play_->playFrames(1);
        remember("frames 1");
        return true;
    }

    void restart() {
        engine_->shutdown();
        drainLog();
        report_.left(now());
        report_.restarted();
        uint64_t seed = static_cast<uint64_t>(random_.Range(0, 1 << 30));
        remember("# the game starts again, from " + options_.run.scene + ", seeded " + std::to_string(seed));
        if (!start(seed)) framesBefore_ = endFrame_;
    }

    // After a move or a frame: the log, the scene, a quit, the watches. False when the game started
    // again, so the pause ends.
    bool lookAround(bool lookForStuck) {
        drainLog();
        noticeScene();
        if (engine_->quitRequested()) {
            restart();
            return false;
        }
        if (memory_.due(now())) sampleMemory();
        if (lookForStuck && stuck_.look(*engine_, now())) {
            report_.found({now(), "stuck on " + engine_->activeSceneName() + ": nothing to press and nothing running since " +
                                      gameSeconds(*stuck_.idleSince()),
                           {trail_.begin(), trail_.end()}});
            restart();
            return false;
        }
        return true;
    }

    void noticeScene() {
        bool covered = coveringAdvert(*engine_) != nullptr;
        if (covered && !covered_) report_.advertShown();
        covered_ = covered;
        if (seenRoot_.get() == &engine_->sceneRoot()) return;
        seenRoot_ = &engine_->sceneRoot();
        report_.entered(engine_->activeSceneName(), now());
    }

    void drainLog() {
        Log& log = engine_->log();
        for (const LogEntry& entry : log.entries()) {
            if (entry.level == LogLevel::Info) continue;
            bool first = report_.logged(now(), entry);
            err_ << '[' << gameSeconds(now()) << "] " << (hasSeverity(entry.message) ? "" : std::string(logLevelName(entry.level)) + ": ")
                 << entry.message << '\n';
            if (entry.level == LogLevel::Error && first)
                report_.found({now(), std::string(hasSeverity(entry.message) ? "" : "error: ") + entry.message, {trail_.begin(), trail_.end()}});
        }
        // Kept lines would grow with the run and count against the game's memory.
        log.clear();
    }

    void sampleMemory() {
        if (std::optional<size_t> bytes = residentBytes()) memory_.sample(now(), *bytes);
        // The recorders keep what was played and said for scenarios to check; nothing here reads them.
        Services& services = engine_->services();
        if (auto* sound = dynamic_cast<RecordedSound*>(services.sound.get())) {
            sound->played.clear();
            sound->stopped.clear();
        }
        if (auto* speech = dynamic_cast<RecordedSpeech*>(services.speech.get())) speech->spoken.clear();
        if (auto* system = dynamic_cast<RecordedSystem*>(services.system.get())) system->opened.clear();
    }

    void remember(std::string line) {
        trail_.push_back(std::move(line));
        if (trail_.size() > kTrail) trail_.pop_front();
    }

    int finish() {
        report_.left(now());
        MemoryWatch::Verdict memory = memory_.verdict();
        if (memory.growing)
            report_.found({now(), "resident memory keeps growing: " + megabytes(*memory.atOneMinute) + " at one minute, " +
                                      megabytes(*memory.atEnd) + " at the end, and still rising",
                           {}});
        report_.print(out_, options_, now(), memory);
        return report_.anyFindings() ? 1 : 0;
    }

    const MonkeyOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    uint64_t endFrame_;
    uint64_t framesBefore_ = 0;  // played by the engines before this one
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScenarioPlay> play_;
    Random random_;
    MonkeyReport report_;
    StuckWatch stuck_;
    MemoryWatch memory_;
    std::deque<std::string> trail_;
    Ref<GameObject> seenRoot_;
    bool covered_ = false;  // by an advert, at the last look
};

}  // namespace

int runMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err) {
    Monkey monkey(options, out, err);
    return monkey.run();
}

}  // namespace tiga
