// Playing in a window, and a screenshot of a scene played headless.
#include "app/play.h"

#include <algorithm>
#include <ostream>

#include "app/game_types.h"
#include "common/scenes.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/sdl/desktop_player.h"
#include "platform/sdl/screenshot.h"

namespace tiga {

namespace {

EngineConfig engineConfig(const CommandLine& line, std::filesystem::path defaultPrefs) {
    EngineConfig config;
    config.contentDir = line.contentDir;
    config.prefsFile = line.prefs.value_or(std::move(defaultPrefs));
    return config;
}

std::string sceneOf(const CommandLine& line) { return line.scene.empty() ? kStartMenuScene : line.scene; }

}  // namespace

int play(const CommandLine& line, std::ostream& err) {
    registerGameTypes();
    DesktopOptions options;
    options.engine = engineConfig(line, defaultPrefsFile());
    if (!line.prefs)
        if (std::string warning = defaultPrefsWarning(); !warning.empty()) err << "warning: " << warning << '\n';
    options.scene = sceneOf(line);
    options.frames = line.frames;
    options.ads = !line.noAds;
    options.stats = line.stats;
    options.watch = line.watch;
    options.seed = line.seed;
    if (line.width > 0) {
        options.width = line.width;
        options.height = line.height;
    }
    return playOnDesktop(options, err);
}

int takeScreenshot(const CommandLine& line, std::ostream& err) {
    registerGameTypes();
    // A picture of the game as it ships: the player's own high scores stay out of it unless asked for.
    Engine engine(engineConfig(line, {}));
    engine.log().echoTo(&err);
    // What the window would show, the game's own adverts included.
    if (line.noAds)
        engine.services().ads.reset();
    else
        installHouseAds(engine);
    if (line.seed) engine.random().InitState(*line.seed);
    if (!engine.loadSceneNow(sceneOf(line))) {
        err << "tiga: the scene \"" << sceneOf(line) << "\" could not be started\n";
        return 1;
    }
    for (int i = 0; i < std::max(line.frames, 1); ++i) engine.frame(1.0f / 60);
    std::string error;
    int width = line.width > 0 ? line.width : kCanvasPixelsWide, height = line.width > 0 ? line.height : kCanvasPixelsHigh;
    if (!saveScreenshot(engine, line.screenshot, width, height, error)) {
        err << "tiga: " << error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace tiga
