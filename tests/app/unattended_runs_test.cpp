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

}  // namespace
}  // namespace tiga
