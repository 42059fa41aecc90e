// What tiga does where nobody watches: without a display it says so and stops, and a scenario run keeps
// the player's own preference file out of it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/cli.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or removes it, for nullopt) and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// No display and no driver asked for: SDL would fall back to drawing nowhere, and the game would play unseen.
TEST(UnattendedRuns, WithoutADisplayPlayingStopsWithAClearMessage) {
    ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt), x11("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
    std::ostringstream out, err;
    EXPECT_EQ(runCommandLine({"--prefs", "", "--content", TIGA_TEST_CONTENT, "--frames", "600"}, out, err), 1);
    EXPECT_EQ(err.str().substr(0, 16), "tiga: no display") << err.str();
}

TEST(UnattendedRuns, AScenarioWithoutPrefsPlaysOnAnEmptyStoreInMemory) {
    fs::path home = fs::temp_directory_path() / ("tiga-unattended-" + std::to_string(getpid()));
    fs::create_directories(home);
    ScopedEnv data("XDG_DATA_HOME", home.string());
    fs::path scenario = home / "stores.run";
    std::ofstream(scenario) << "expect pref CS_Game1HighScore none\n"
                               "set pref CS_Game1HighScore 900\n"
                               "expect pref CS_Game1HighScore 900\n";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::ostringstream out, err;
        EXPECT_EQ(runCommandLine({"run", scenario.string(), "--content", TIGA_TEST_CONTENT}, out, err), 0) << out.str() << err.str();
        EXPECT_FALSE(fs::exists(home / "tiga" / "prefs.json")) << "the player's own file is not touched";
    }
    fs::remove_all(home);
}

// The store is read while the engine is made, before the log has a stream: its warning must still reach
// the terminal, or a child's high scores reset without a word.
TEST(UnattendedRuns, ADamagedPreferenceFileIsSaidOnStandardErrorInEveryMode) {
    test::TempFolder folder("damaged-prefs");
    std::string scenario = folder.write("two.run", "frames 2\n");
    const std::vector<std::vector<std::string>> modes = {
        {"run", scenario},
        {"--screenshot", (folder / "shot.png").string(), "--size", "320x180"},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode[0]);
        std::string prefs = folder.write("prefs.json", "{\"CS_Game1HighScore\": 9");
        std::vector<std::string> args = mode;
        for (const char* extra : {"--prefs", prefs.c_str(), "--content", TIGA_TEST_CONTENT}) args.push_back(extra);
        std::ostringstream out, err;
        EXPECT_EQ(runCommandLine(args, out, err), 0) << out.str() << err.str();
        EXPECT_NE(err.str().find("warning: preferences file " + prefs + " is damaged"), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find("is damaged", err.str().find("is damaged") + 1), std::string::npos) << "said once";
        fs::remove(prefs + ".damaged");
    }
}

}  // namespace
}  // namespace tiga
