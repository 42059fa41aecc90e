// Screenshots: the window's own painter, aimed at a surface in memory.
#include "platform/sdl/screenshot.h"

#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_error.h"
#include "platform/sdl/sdl_handles.h"

namespace tiga {

bool saveScreenshot(Engine& engine, const std::filesystem::path& file, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "a screenshot needs a size above 0 x 0";
        return false;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        error = sdlError("a picture of " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        error = sdlError("the software renderer");
        return false;
    }
    DrawList list;
    buildDrawList(engine, list);
    {
        Painter painter(renderer.get(), engine.log());
        // As the window lays it out: the banner, while one shows, in its strip below the canvas.
        painter.paint(list, layoutScreen(width, height, list.canvas, list.banner));
        SDL_RenderFlush(renderer.get());
    }
    std::string why;
    if (!writePng(surface.get(), file, why)) {
        error = file.string() + ": " + why;
        return false;
    }
    return true;
}

}  // namespace tiga
