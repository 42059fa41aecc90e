// The scenario runner: plays a scenario file headless and reports each expectation that does not hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "common/scenes.h"

namespace tiga {

class Engine;
struct ScenarioLine;
struct ScenarioPlay;

struct RunOptions {
    std::filesystem::path contentDir = TIGA_CONTENT_DIR;
    std::filesystem::path prefsFile;  // empty: preferences live in memory only
    std::string scene = kStartMenuScene;
    uint64_t seed = 1;
    bool ads = true;  // scripted adverts; off: no advert service, as `--no-ads` plays
};

class Runner {
public:
    // The engine exists from here on, so tests can prepare its services before run().
    Runner(RunOptions options, std::ostream& out, std::ostream& err);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Plays the scenario file; 0 when every line held, 1 otherwise.
    int run(const std::string& file);
    // The same for a scenario's text; `file` names it in messages.
    int runText(const std::string& text, const std::string& file);

    Engine& engine() { return *engine_; }
    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    void showHouseBanners();
    bool startScene(const std::string& file);
    void runLine(const ScenarioLine& line, const std::string& file);
    void report(const std::string& file, int line, const std::string& expected, const std::string& found);
    int finish();

    RunOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScenarioPlay> play_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace tiga
