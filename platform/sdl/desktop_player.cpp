// The desktop player: window, frame pacing, drawing only what changed, and the services of a desktop.
#include "platform/sdl/desktop_player.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "platform/draw_list.h"
#include "platform/house_ads.h"
#include "platform/platform_system.h"
#include "platform/sdl/desktop_audio.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_error.h"
#include "platform/sdl/sdl_input.h"

namespace tiga {

namespace {

constexpr double frameSeconds = 1.0 / 60;

// SDL's own software renderer is the default: the window then shows exactly what screenshots show,
// and a 2D screen of panels and texts needs no GPU (nor the memory of a GL stack).
// TIGA_RENDERER=accelerated asks for the GPU instead.
bool wantsAccelerated() {
    const char* r = std::getenv("TIGA_RENDERER");
    return r && std::strcmp(r, "accelerated") == 0;
}

// In a browser, SDL's software framebuffer is as large as the window in CSS pixels: on a high-DPI screen
// it would fill only a corner of the larger canvas, so the page asks for CSS pixels and the browser scales.
#ifdef __EMSCRIPTEN__
constexpr Uint32 highDpi = 0;
#else
constexpr Uint32 highDpi = SDL_WINDOW_ALLOW_HIGHDPI;
#endif

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    bool open(const DesktopOptions& options, std::string& error) {
        bool accelerated = wantsAccelerated();
        if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(error, "no display to open a window on");
        if (fellBackToNoDisplay()) {
            error = "no display: run it on a desktop, or try `tiga --screenshot`";
            return false;
        }
        window = SDL_CreateWindow("Tiga", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                  SDL_WINDOW_RESIZABLE | highDpi);
        if (!window) return fail(error, "no window could be opened");
        Uint32 flags = accelerated ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE;
        renderer = SDL_CreateRenderer(window, -1, flags);
        if (!renderer && accelerated) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) return fail(error, "no renderer for the window");
        return true;
    }
    bool vsynced() const {
        SDL_RendererInfo info;
        return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }
    Viewport viewport(Vec2 canvas) const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return Viewport::fit(w, h, canvas);
    }
    void toggleFullscreen() {
        bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

private:
    static bool fail(std::string& error, const char* what) {
        error = sdlError(what) + "; play a scenario headless with `tiga run FILE.run` (see tiga --help)";
        return false;
    }
    // Without a display SDL quietly opens its offscreen or dummy driver, and the game would play unseen
    // until killed. Asked for by name (tests, the runner's screenshots) they are what was wanted.
    static bool fellBackToNoDisplay() {
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (asked && *asked) return false;
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    }
};

// Mouse positions arrive in window points; the renderer may have more pixels than that (high DPI).
Viewport pointerViewport(SDL_Window* window, const Viewport& pixels, SDL_Renderer* renderer) {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    SDL_GetWindowSize(window, &ww, &wh);
    if (pw <= 0 || ww <= 0) return pixels;
    float k = static_cast<float>(ww) / pw;
    Viewport v = pixels;
    v.x *= k;
    v.y *= k;
    v.scale *= k;
    return v;
}

class Loop {
public:
    Loop(Window& window, Engine& engine) : window_(window), engine_(engine), painter_(window.renderer, engine.log()) {
        engine_.onDraw = [this] { draw(); };
        view_ = window_.viewport(engine_.config().canvasSize);
    }
    ~Loop() { engine_.onDraw = nullptr; }
    std::function<void()> afterFirstFrame;

    void run(int maxFrames) {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        bool vsync = window_.vsynced();
        const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
        // Waking a little early keeps a vsync'd present from missing its blank.
        const auto vsyncSlack = std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(3));
        for (int frame = 0; !engine_.quitRequested() && !closed_ && (maxFrames <= 0 || frame < maxFrames); ++frame) {
            auto start = Clock::now();
            pollEvents();
            float dt = std::chrono::duration<float>(start - last).count();
            last = start;
            engine_.frame(frame == 0 ? static_cast<float>(frameSeconds) : dt);
            // The first frame goes on screen before anything that can wait for it.
            if (frame == 1) warmUp();
            // A present that waited for vsync has used up the frame already; anything else sleeps out
            // the rest of it, so the player never spins. (SDL may report vsync where it does not wait.)
            sleepUntil(start + frameTime - (vsync && presented_ ? vsyncSlack : Clock::duration{}));
        }
    }

private:
    void pollEvents() {
        SDL_Event event;
        Viewport pointer = pointerViewport(window_.window, view_, window_.renderer);
        while (SDL_PollEvent(&event)) {
            switch (input_.handle(event, engine_.input(), pointer)) {
                case SdlInput::WindowAction::Quit: closed_ = true; break;
                case SdlInput::WindowAction::ToggleFullscreen: window_.toggleFullscreen(); break;
                case SdlInput::WindowAction::Redraw: dirty_ = true; break;
                case SdlInput::WindowAction::None: break;
            }
        }
        if (dirty_) view_ = window_.viewport(engine_.config().canvasSize);
    }

    // Only a frame that looks different from the last one is drawn: an idle screen costs next to nothing.
    void draw() {
        presented_ = false;
        buildDrawList(engine_, next_);
        if (!dirty_ && next_ == current_) return;
        std::swap(next_, current_);
        painter_.paint(current_, view_);
        SDL_RenderPresent(window_.renderer);
        dirty_ = false;
        presented_ = true;
    }

    // What can wait until the first frame is on screen: the sound device and game controllers.
    void warmUp() {
        if (afterFirstFrame) afterFirstFrame();
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) engine_.log().Info(sdlError("no game controllers"));
    }

    // A late frame still sleeps for 0 ms: in a browser page that is the browser's turn to show the frame
    // and take input, which it must have every frame.
    static void sleepUntil(std::chrono::steady_clock::time_point deadline) {
        auto left = deadline - std::chrono::steady_clock::now();
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        SDL_Delay(static_cast<Uint32>(std::max<long long>(ms, 0)));
    }

    Window& window_;
    Engine& engine_;
    Painter painter_;
    SdlInput input_;
    Viewport view_;
    DrawList current_, next_;
    bool dirty_ = true;  // the first frame, a resize or an uncovered window: draw whatever the list says
    bool presented_ = false;
    bool closed_ = false;
};

}  // namespace

int playOnDesktop(const DesktopOptions& options, std::ostream& err) {
    DesktopAudio audio;
    Window window;
    std::string error;
    if (options.scene.empty()) {
        err << "tiga: no scene to start with\n";
        return 1;
    }
    if (!window.open(options, error)) {
        err << "tiga: " << error << '\n';
        return 1;
    }
    Engine engine(options.engine);
    engine.log().echoTo(&err);
    audio.install(engine);
    installPlatformSystem(engine);
    if (options.ads)
        installHouseAds(engine);
    else
        engine.services().ads.reset();
    engine.random().InitState(
        options.seed.value_or(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
    if (!engine.loadSceneNow(options.scene)) {
        err << "tiga: the scene \"" << options.scene << "\" could not be started\n";
        return 1;
    }
    {
        Loop loop(window, engine);
        loop.afterFirstFrame = [&] { audio.open(); };
        loop.run(options.frames);
    }
    engine.shutdown();
    return 0;
}

}  // namespace tiga
