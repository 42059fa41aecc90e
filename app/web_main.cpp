// The game in a browser page: the player's store brought back from the browser's storage, then the game
// plays as in a window, on the page's canvas, from the content packed with the page.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "platform/web/web_page.h"
#include "platform/web/web_storage.h"

int main() {
    tiga::openBrowserStorage(tiga::defaultPrefsFile().parent_path());
    tiga::PageStart page = tiga::readPageStart();
    std::vector<std::string> args = {"--content", "/content", "--size",
                                     std::to_string(page.width) + "x" + std::to_string(page.height)};
    if (!page.scene.empty()) args.insert(args.end(), {"--scene", page.scene});
    if (!page.ads) args.push_back("--no-ads");
    if (!page.seed.empty()) args.insert(args.end(), {"--seed", page.seed});
    int code = tiga::runCommandLine(args, std::cout, std::cerr);
    tiga::tellPageGameEnded(code);
    return code;
}
