// The page around the game, read and told through the page's shell (web/shell.html).
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace tiga {

namespace {

// A setting of the page's address (?NAME=VALUE), or an empty text.
EM_JS(char*, tiga_page_setting, (const char* name), {
    return stringToNewUTF8(new URLSearchParams(location.search).get(UTF8ToString(name)) || "");
});

EM_JS(int, tiga_page_width, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, tiga_page_height, (), { return Math.max(1, Math.round(window.innerHeight)); });

EM_JS(void, tiga_page_ended, (int code), {
    if (Module.tigaEnded) Module.tigaEnded(code);
});

std::string pageSetting(const char* name) {
    std::unique_ptr<char, decltype(&std::free)> value(tiga_page_setting(name), &std::free);
    return value ? value.get() : "";
}

}  // namespace

PageStart readPageStart() {
    PageStart start;
    start.scene = pageSetting("scene");
    start.seed = pageSetting("seed");
    start.ads = pageSetting("ads") != "off";
    start.width = tiga_page_width();
    start.height = tiga_page_height();
    return start;
}

void tellPageGameEnded(int exitCode) { tiga_page_ended(exitCode); }

}  // namespace tiga
