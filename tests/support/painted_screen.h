// A scene painted by the software renderer into a surface of its own, read back pixel by pixel:
// what the painter's tests are built on.
#pragma once

#include <SDL.h>

#include <filesystem>

#include "platform/canvas.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_handles.h"

namespace tiga {

struct PaintedScreen {
    PaintedScreen(const std::filesystem::path& content, int width, int height)
        : engine({content, ""}),
          surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())),
          painter(renderer.get(), engine.log()),
          view(Viewport::fit(width, height, kCanvasSize)) {}

    Engine engine;
    GameObject& root = engine.newScene("Test");
    SurfacePtr surface;
    RendererPtr renderer;
    Painter painter;
    Viewport view;
    DrawList list;

    void paint() {
        buildDrawList(engine, list);
        painter.paint(list, view);
        SDL_RenderFlush(renderer.get());
    }
    SDL_Color pixel(int x, int y) const {
        auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        SDL_Color c;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

}  // namespace tiga
