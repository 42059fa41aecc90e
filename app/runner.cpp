// Playing scenario files line by line.
#include "app/runner.h"

#include "app/game_types.h"
#include "app/scenario_commands.h"
#include "platform/engine.h"
#include "platform/file_reads.h"
#include "platform/headless/recorders.h"

namespace tiga {

// Plays a scenario against one headless engine and counts the checks that held and the lines that
// failed. The text is parsed whole, the random numbers are seeded, a start scene is loaded unless
// the script opens with its own, and then each line is run in turn. A failing line does not stop
// the later ones, but a refused start scene ends the run. `play_` refers to the engine, so
// `engine_` must be built before it.
Runner::Runner(RunOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      out_(out),
      err_(err),
      engine_(std::make_unique<Engine>(EngineConfig{options_.contentDir, options_.prefsFile}, Services::headless())),
      play_(std::make_unique<ScenarioPlay>(ScenarioPlay{*engine_, out_, err_})) {
    registerGameTypes();
    engine_->log().echoTo(&err_);
    if (options_.ads)
        showHouseBanners();
    else
        engine_->services().ads.reset();
}

// The scripted adverts draw the banner as the window's house adverts do, so screenshots show it.
void Runner::showHouseBanners() {
    std::vector<std::string> problems;
    HouseAdsSettings look = readHouseAds(engine_->resources(), problems);
    for (auto& problem : problems) engine_->log().Warning(problem);
    auto ads = std::make_unique<ScriptedAds>(std::move(look));
    // Done while `ads` still owns the object; the next line moves it into the engine's services.
    ads->follow(*engine_);
    engine_->services().ads = std::move(ads);
}

// Defined here because the header only forward declares Engine and ScenarioPlay, and unique_ptr
// needs the complete types to delete them.
Runner::~Runner() = default;

int Runner::run(const std::string& file) {
    const std::optional<std::string> text = readWholeFile(file);
    if (!text) {
        err_ << file << ": cannot read the scenario file\n";
        return 1;
    }
    return runText(*text, file);
}

int Runner::runText(const std::string& text, const std::string& file) {
    std::vector<ScenarioLine> lines = parseScenario(text);
    // Seeded before any scene loads, so random draws made during loading repeat too. A `seed` line
    // can reseed later.
    engine_->random().InitState(options_.seed);
    // A script opening with `scene NAME` skips the default scene. One opening with `seed 3` gets
    // the default scene first, even if `scene` comes next.
    bool sceneFirst = !lines.empty() && lines.front().error.empty() && lines.front().words.size() == 2 &&
                      lines.front().words[0].text == "scene";
    if (!sceneFirst && !startScene(file)) return finish();
    for (const ScenarioLine& line : lines) runLine(line, file);
    engine_->shutdown();
    return finish();
}

bool Runner::startScene(const std::string& file) {
    // Loaded as the game starts it: built and awake, with its Start calls in the first frame.
    if (engine_->loadSceneNow(options_.scene)) return true;
    ++failed_;
    out_ << file << ": expected the start scene " << inQuotes(options_.scene) << " loaded, found it refused (its errors are above)\n";
    return false;
}

void Runner::runLine(const ScenarioLine& line, const std::string& file) {
    if (!line.error.empty()) return report(file, line.number, line.error, "the end of the line");
    const ScenarioCommand* command = findCommand(line);
    if (!command) return report(file, line.number, "a command (" + commandNames() + ")", inQuotes(line.code));
    // Command names have one or two words. `choose picture Apple` has three words, two of them the
    // name, which leaves one argument to hold against the limits.
    size_t nameWords = command->name.find(' ') == std::string_view::npos ? 1 : 2;
    size_t given = line.words.size() - nameWords;
    if (given < command->minArgs || given > command->maxArgs)
        return report(file, line.number, std::string(command->name) + " " + std::string(command->args), inQuotes(line.code));
    if (Outcome failure = command->run(*play_, CommandArgs(line, nameWords)))
        return report(file, line.number, failure->expected, failure->found);
    // An action that succeeds adds to neither total, though one that fails counts as a failure.
    if (command->isCheck) ++passed_;
}

void Runner::report(const std::string& file, int line, const std::string& expected, const std::string& found) {
    ++failed_;
    out_ << file << ':' << line << ": expected " << expected << ", found " << found << '\n';
}

int Runner::finish() {
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return failed_ > 0 ? 1 : 0;
}

}  // namespace tiga
