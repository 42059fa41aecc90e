// The desktop player end to end on SDL's dummy video and audio drivers: a window, frames, a clean quit.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/sdl/desktop_player.h"

namespace tiga {
namespace {

// A scene of the engine's own components (the games' are not in this suite).
DesktopOptions smallScene(int frames) {
    DesktopOptions options;
    options.engine.contentDir = TIGA_TEST_FIXTURES "/sdl";  // preferences stay in memory
    options.scene = "Menu";
    options.frames = frames;
    options.width = 320;
    options.height = 480;  // portrait: the canvas letterboxed in it
    return options;
}

TEST(DesktopPlayer, PlaysASceneForItsFramesAndQuitsCleanly) {
    std::ostringstream err;
    EXPECT_EQ(playOnDesktop(smallScene(5), err), 0);
    EXPECT_EQ(err.str().find("error"), std::string::npos) << err.str();
}

TEST(DesktopPlayer, ASceneThatCannotStartEndsThePlayerWithItsReason) {
    DesktopOptions options = smallScene(5);
    options.scene = "NoSuchScene";
    std::ostringstream err;
    EXPECT_EQ(playOnDesktop(options, err), 1);
    EXPECT_NE(err.str().find("tiga: the scene \"NoSuchScene\" could not be started"), std::string::npos) << err.str();
}

// Watched, a scene that is refused waits in the window for its files to be fixed.
TEST(DesktopPlayer, AWatchedSceneThatCannotStartWaitsForAFix) {
    DesktopOptions options = smallScene(5);
    options.scene = "NoSuchScene";
    options.watch = true;
    std::ostringstream err;
    EXPECT_EQ(playOnDesktop(options, err), 0) << err.str();
    EXPECT_NE(err.str().find("scenes/NoSuchScene.json"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("it starts once its files are fixed"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tiga
