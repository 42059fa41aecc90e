// The page around the game, read and told through the page's shell (web/shell.html).
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace tiga {

namespace {

EM_JS(char*, tiga_page_scene, (), {
    var scene = new URLSearchParams(location.search).get('scene') || "";
    return stringToNewUTF8(scene);
});

EM_JS(int, tiga_page_ads, (), { return new URLSearchParams(location.search).get('ads') !== 'off'; });

EM_JS(char*, tiga_page_seed, (), {
    return stringToNewUTF8(new URLSearchParams(location.search).get('seed') || "");
});

EM_JS(int, tiga_page_width, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, tiga_page_height, (), { return Math.max(1, Math.round(window.innerHeight)); });

EM_JS(void, tiga_page_ended, (int code), {
    if (Module.tigaEnded) Module.tigaEnded(code);
});

}  // namespace

PageStart readPageStart() {
    PageStart start;
    std::unique_ptr<char, decltype(&std::free)> scene(tiga_page_scene(), &std::free);
    if (scene) start.scene = scene.get();
    std::unique_ptr<char, decltype(&std::free)> seed(tiga_page_seed(), &std::free);
    if (seed) start.seed = seed.get();
    start.ads = tiga_page_ads() != 0;
    start.width = tiga_page_width();
    start.height = tiga_page_height();
    return start;
}

void tellPageGameEnded(int exitCode) { tiga_page_ended(exitCode); }

}  // namespace tiga
