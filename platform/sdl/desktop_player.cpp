// The desktop player: window, frame pacing, drawing only what changed, and the services of a desktop.
#include "platform/sdl/desktop_player.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "platform/draw_list.h"
#include "platform/draw_list_diff.h"
#include "platform/frame_pacer.h"
#include "platform/house_ads.h"
#include "platform/platform_system.h"
#include "platform/scene_reload.h"
#include "platform/sdl/desktop_audio.h"
#include "platform/sdl/library_messages.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_error.h"
#include "platform/sdl/sdl_input.h"
#include "platform/stop_signals.h"

namespace tiga {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr double frameSeconds = 1.0 / kFramesPerSecond;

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
        // The player catches SIGTERM and SIGINT itself (StopSignals), with no quit event of SDL's between.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    // The canvas, and the banner's strip below it while one shows.
    ScreenLayout layout(const DrawList& list) const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return layoutScreen(w, h, list.canvas, list.banner);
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

// A late frame still sleeps: in a browser page a sleep of 0 ms is the browser's turn to show the frame and
// take input, which it must have every frame. Elsewhere the sleep is to the nanosecond the clock allows.
void sleepUntil(FramePacer::Clock::time_point deadline) {
#ifdef __EMSCRIPTEN__
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - FramePacer::Clock::now()).count();
    SDL_Delay(static_cast<Uint32>(std::max<long long>(left, 0)));
#else
    std::this_thread::sleep_until(deadline);
#endif
}

class Loop {
public:
    Loop(Window& window, Engine& engine)
        : window_(window),
          engine_(engine),
          painter_(std::make_unique<Painter>(window.renderer, engine.log())),
          inParts_(painter_->software()) {
        engine_.onDraw = [this] { draw(); };
        current_.canvas = engine_.config().canvasSize;
        view_ = window_.layout(current_);
    }
    ~Loop() { engine_.onDraw = nullptr; }
    std::function<void()> afterFirstFrame;  // once, when the first frame is on screen
    std::function<void()> everyFrame;       // after each frame's moments

    struct Counts {
        int frames = 0, presented = 0;
        double seconds = 0;
        // Over each whole second of play after the first: the fewest and the most frames shown in one.
        int fewestShown = -1, mostShown = -1;
        int second = 0, shownThisSecond = 0;
    };
    const Counts& counts() const { return counts_; }

    // Files changed under the painter (a live reload): its pictures and texts are keyed by file and font
    // name, so a fresh painter reads them again, and the next frame is painted whole.
    void forgetPictures() {
        painter_ = std::make_unique<Painter>(window_.renderer, engine_.log());
        dirty_ = true;
    }

    void run(int maxFrames) {
        using Clock = FramePacer::Clock;
        auto last = Clock::now();
        const auto began = last;
        FramePacer pacer(kFramesPerSecond, last);
        for (int frame = 0; !stopped() && (maxFrames <= 0 || frame < maxFrames); ++frame) {
            auto start = Clock::now();
            pollEvents();
            float dt = std::chrono::duration<float>(start - last).count();
            last = start;
            engine_.frame(frame == 0 ? static_cast<float>(frameSeconds) : dt);
            count(std::chrono::duration<double>(Clock::now() - began).count());
            // The first frame goes on screen before anything that can wait for it.
            if (frame == 1) warmUp();
            if (everyFrame) everyFrame();
            if (maxFrames > 0 && frame + 1 >= maxFrames) break;
            auto now = Clock::now();
            // A present that waited for the screen's refresh has used up the frame: the refresh sets the beat.
            if (waitsForRefresh_ && presented_)
                pacer.restart(now);
            else
                sleepUntil(pacer.next(now));
        }
    }

private:
    // The game quit, the window was closed, or a signal asked the game to stop: each leaves the same way.
    bool stopped() const { return engine_.quitRequested() || closed_ || StopSignals::received() != 0; }

    void count(double seconds) {
        Counts& c = counts_;
        if (static_cast<int>(seconds) > c.second) {
            if (c.second >= 1) {
                c.fewestShown = c.fewestShown < 0 ? c.shownThisSecond : std::min(c.fewestShown, c.shownThisSecond);
                c.mostShown = std::max(c.mostShown, c.shownThisSecond);
            }
            c.second = static_cast<int>(seconds);
            c.shownThisSecond = 0;
        }
        ++c.frames;
        c.presented += presented_ ? 1 : 0;
        c.shownThisSecond += presented_ ? 1 : 0;
        c.seconds = seconds;
    }

    void pollEvents() {
        SDL_Event event;
        // Taps land where the eye sees the canvas: above the banner's strip while one shows.
        Viewport pointer = pointerViewport(window_.window, view_.canvas, window_.renderer);
        while (SDL_PollEvent(&event)) {
            switch (input_.handle(event, engine_.input(), pointer)) {
                case SdlInput::WindowAction::Quit: closed_ = true; break;
                case SdlInput::WindowAction::ToggleFullscreen: window_.toggleFullscreen(); break;
                case SdlInput::WindowAction::Redraw: dirty_ = true; break;
                case SdlInput::WindowAction::None: break;
            }
        }
        if (dirty_) view_ = window_.layout(current_);
    }

    // Only a frame that looks different from the last one is drawn, and only where it does: an idle screen
    // costs next to nothing, a ticking clock the clock's own corner.
    void draw() {
        presented_ = false;
        buildDrawList(engine_, next_);
        // A banner that comes or goes moves the canvas: the whole window is painted again.
        if (ScreenLayout layout = window_.layout(next_); !(layout == view_)) {
            view_ = layout;
            dirty_ = true;
        }
        if (dirty_ || !inParts_) {
            if (!dirty_ && next_ == current_) return;
            paintWhole();
        } else {
            DrawListChange change = compareDrawLists(current_, next_);
            if (change.none()) return;
            paintChanges(change);
        }
        std::swap(next_, current_);
        std::swap(nextBounds_, bounds_);
        dirty_ = false;
    }

    void paintWhole() {
        painter_->paint(next_, view_);
        if (inParts_) measure([](size_t) { return -1; });
        present({});
    }

    // The window's surface keeps the last frame: only the changed items' old and new places are painted
    // again and sent to the screen.
    void paintChanges(const DrawListChange& change) {
        measure([&](size_t i) { return change.sameAs[i]; });
        PixelRect window = windowRect();
        std::vector<PixelRect> parts = rectsToRepaint(change, bounds_, nextBounds_, window);
        if (parts.empty()) return;  // what changed lies outside the window
        if (parts.size() == 1 && parts[0] == window) {
            painter_->paint(next_, view_);
            present({});
            return;
        }
        painter_->paintParts(next_, view_, nextBounds_, parts, change.sameAs);
        present(parts);
    }

    // Where each item of the new list lies: an unchanged item where its old self was.
    template <class SameAs>
    void measure(SameAs sameAs) {
        nextBounds_.resize(next_.size());
        for (size_t i = 0; i < next_.size(); ++i) {
            int old = sameAs(i);
            nextBounds_[i] = old >= 0 ? bounds_[static_cast<size_t>(old)] : painter_->bounds(next_[i], view_, next_);
        }
    }

    void present(const std::vector<PixelRect>& parts) {
        if (parts.empty()) {
            SDL_RenderPresent(window_.renderer);
        } else {
            SDL_RenderFlush(window_.renderer);
            rects_.clear();
            for (const PixelRect& r : parts) rects_.push_back({r.x, r.y, r.w, r.h});
            SDL_UpdateWindowSurfaceRects(window_.window, rects_.data(), static_cast<int>(rects_.size()));
        }
        presented_ = true;
    }

    PixelRect windowRect() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window_.renderer, &w, &h);
        return {0, 0, w, h};
    }

    // What can wait until the first frame is on screen: the sound device, game controllers, and the test
    // of whether presents wait for the screen's refresh.
    void warmUp() {
        if (afterFirstFrame) afterFirstFrame();
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) engine_.log().Info(sdlError("no game controllers"));
        // SDL's software renderer says it waits for the refresh, and never does.
        waitsForRefresh_ = !inParts_ && window_.vsynced() && presentsWait();
    }

    // A few presents of the frame on screen, back to back: a GPU renderer may say it waits for the
    // refresh and not wait (some drivers, a virtual display). Only the presents are timed, not the paints.
    bool presentsWait() {
        using Clock = FramePacer::Clock;
        std::array<Clock::duration, 3> presents{};
        for (auto& present : presents) {
            painter_->paint(current_, view_);
            auto before = Clock::now();
            SDL_RenderPresent(window_.renderer);
            present = Clock::now() - before;
        }
        bool waits = presentsWaitForRefresh(presents);
        engine_.log().Info(waits ? "frames follow the screen's refresh" : "frames are paced by the clock");
        return waits;
    }

    Window& window_;
    Engine& engine_;
    std::unique_ptr<Painter> painter_;
    SdlInput input_;
    ScreenLayout view_;
    DrawList current_, next_;
    std::vector<PixelRect> bounds_, nextBounds_;  // where each item of current_ and next_ lies
    std::vector<SDL_Rect> rects_;
    bool inParts_;                 // the window's surface keeps what was painted: changes are painted alone
    bool dirty_ = true;            // the first frame, a resize or an uncovered window: paint all of it
    bool presented_ = false;       // this frame went to the screen
    bool waitsForRefresh_ = false;  // presents were seen to wait for the screen's refresh
    bool closed_ = false;
    Counts counts_;
};

void reportCounts(const Loop::Counts& c, std::ostream& err) {
    double perSecond = c.seconds > 0 ? 1 / c.seconds : 0;
    err << "tiga: " << c.frames << " frames in " << c.seconds << " s (" << c.frames * perSecond << " a second), "
        << c.presented << " shown (" << c.presented * perSecond << " a second";
    if (c.fewestShown >= 0) err << "; " << c.fewestShown << " to " << c.mostShown << " in each whole second";
    err << ")\n";
}

}  // namespace

int playOnDesktop(const DesktopOptions& options, std::ostream& err) {
    DesktopAudio audio;
    Window window;
    std::string error;
    if (options.scene.empty()) {
        err << "tiga: no scene to start with\n";
        return 1;
    }
    catchLibraryMessages();
    if (!window.open(options, error)) {
        err << "tiga: " << error << '\n';
        return 1;
    }
    // Caught from here until the engine is gone, so that a signal while the game winds down is noted too.
    const StopSignals signals;
    Engine engine(options.engine);
    engine.log().echoTo(&err);
    for (std::string& line : takeLibraryMessages()) engine.log().Info(std::move(line));
    audio.install(engine);
    installPlatformSystem(engine);
    if (options.ads)
        installHouseAds(engine);
    else
        engine.services().ads.reset();
    engine.random().InitState(
        options.seed.value_or(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
    std::unique_ptr<SceneReloader> reloader;
    if (options.watch) {
        std::string why;
        if (auto watcher = makePlatformFileWatcher(options.engine.contentDir, why))
            reloader = std::make_unique<SceneReloader>(engine, std::move(watcher));
        else
            err << "tiga: not watching for changes: " << why << "; the game plays without reloading\n";
    }
    // A watched scene that is refused waits, with its errors on screen, for a save that fixes it.
    if (reloader) {
        reloader->start(options.scene);
    } else if (!engine.loadSceneNow(options.scene)) {
        err << "tiga: the scene \"" << options.scene << "\" could not be started\n";
        return 1;
    }
    {
        Loop loop(window, engine);
        loop.afterFirstFrame = [&] { audio.startLoading(); };
        loop.everyFrame = [&] {
            audio.update();
            if (reloader) reloader->update(engine.time().unscaledDeltaTime);
        };
        if (reloader) reloader->onRefresh = [&loop](const std::vector<std::string>&) { loop.forgetPictures(); };
        loop.run(options.frames);
        if (int signal = StopSignals::received()) engine.log().Info("stopped by signal " + std::to_string(signal));
        if (options.stats) reportCounts(loop.counts(), err);
        if (reloader) reloader->onRefresh = nullptr;
    }
    engine.shutdown();
    return 0;
}

}  // namespace tiga
