// A quiz frame at 1280 x 720 with the software renderer: the painter beside a plain SDL2 loop drawing
// the same rectangles, texts and pictures, and building the draw list alone.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/quiz_screen.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_handles.h"

namespace tiga {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kPictures = 10;

// The quiz screen of bench/quiz_screen.h, and ten pictures over it
// (the shipped levels have none yet), each drawn larger than its file.
class QuizFrame {
public:
    QuizFrame() : engine_({TIGA_CONTENT_DIR, ""}) {
        ready_ = startQuizScreen(engine_).empty();
        addPictures();
        engine_.frame(1.0f / 60);
        buildDrawList(engine_, list_);
    }
    ~QuizFrame() { std::filesystem::remove_all(pictures_); }

    bool ready() const { return ready_; }
    Engine& engine() { return engine_; }
    const DrawList& list() const { return list_; }

private:
    void addPictures() {
        pictures_ = std::filesystem::temp_directory_path() / ("tiga-bench-pictures-" + std::to_string(getpid()));
        std::filesystem::create_directories(pictures_);
        GameObject& canvas = *engine_.findByPath("Canvas");
        for (int i = 0; i < kPictures; ++i) {
            int side = 32 + 16 * i;
            SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
            SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 40 + 20 * i, 200, 255 - 20 * i, 255));
            SDL_Rect spot{side / 4, side / 4, side / 2, side / 2};
            SDL_FillRect(pixels.get(), &spot, SDL_MapRGBA(pixels->format, 255, 255, 255, 160));
            auto sprite = std::make_shared<Sprite>();
            sprite->file = pictures_ / ("picture" + std::to_string(i) + ".png");
            IMG_SavePNG(pixels.get(), sprite->file.c_str());
            GameObject& o = canvas.AddChild("Picture" + std::to_string(i));
            o.rect.anchorMin = o.rect.anchorMax = o.rect.pivot = {0, 0};
            o.rect.anchoredPosition = {40.0f + 185 * i, 60.0f + 30 * (i % 3)};
            o.rect.sizeDelta = {170, 170};
            Image& image = o.AddComponent<Image>();
            image.sprite = sprite;
            image.raycastTarget = false;
        }
    }

    Engine engine_;
    std::filesystem::path pictures_;
    DrawList list_;
    bool ready_ = false;
};

// A software renderer drawing into a surface of the window's size.
struct Target {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    Viewport view = Viewport::fit(kWidth, kHeight, {1920, 1080});
};

void PainterPaint(benchmark::State& state) {
    QuizFrame frame;
    if (!frame.ready()) return state.SkipWithError("the quiz did not reach its first question");
    Target target;
    Painter painter(target.renderer.get(), frame.engine().log());
    painter.paint(frame.list(), target.view);  // warm: fonts, texts and pictures
    for (auto _ : state) {
        painter.paint(frame.list(), target.view);
        SDL_RenderFlush(target.renderer.get());
    }
    state.counters["items"] = static_cast<double>(frame.list().size());
    state.counters["rasterised"] = painter.stats().textsRasterised;
}
BENCHMARK(PainterPaint)->Unit(benchmark::kMicrosecond);

// The same frame as a plain program would keep it: rectangles with their colours, and textures made
// once for the texts (in their colours) and the pictures.
class PlainFrame {
public:
    PlainFrame(const DrawList& list, const Target& target) : renderer_(target.renderer.get()) {
        TTF_Init();
        for (const DrawItem& item : list) {
            Vec2 topLeft = target.view.toPixels(item.corners[3]), bottomRight = target.view.toPixels(item.corners[1]);
            SDL_FRect box{std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
                          std::abs(bottomRight.x - topLeft.x), std::abs(bottomRight.y - topLeft.y)};
            if (item.kind == DrawKind::Text)
                addText(item, box, target.view.scale, list.contentDir);
            else
                addPicture(item, box);
        }
    }
    ~PlainFrame() {
        shapes_.clear();
        textures_.clear();
        fonts_.clear();
        TTF_Quit();
    }

    void draw() const {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        SDL_FRect canvas{0, 0, kWidth, kHeight};
        SDL_RenderFillRectF(renderer_, &canvas);
        for (const Shape& s : shapes_) {
            if (s.texture) {
                SDL_SetTextureColorMod(s.texture, s.color.r, s.color.g, s.color.b);
                SDL_RenderCopyF(renderer_, s.texture, nullptr, &s.box);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, s.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, s.color.r, s.color.g, s.color.b, s.color.a);
                SDL_RenderFillRectF(renderer_, &s.box);
            }
        }
    }

private:
    struct Shape {
        SDL_FRect box;
        SDL_Color color;
        SDL_Texture* texture;
    };

    static Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

    void addPicture(const DrawItem& item, SDL_FRect box) {
        SDL_Color color{channel(item.color.r), channel(item.color.g), channel(item.color.b), channel(item.color.a)};
        SDL_Texture* texture = nullptr;
        if (item.sprite) {
            textures_.emplace_back(IMG_LoadTexture(renderer_, item.sprite->file.c_str()));
            texture = textures_.back().get();
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        shapes_.push_back({box, color, texture});
    }

    // Wrapped at the box, shrunk to fit it where the text asks to, placed by its alignment.
    void addText(const DrawItem& item, SDL_FRect box, float scale, const std::filesystem::path& content) {
        std::string file = (content / "fonts" / ((item.font.empty() ? "DejaVuSans" : item.font) + ".ttf")).string();
        SDL_Color color{channel(item.color.r), channel(item.color.g), channel(item.color.b), channel(item.color.a)};
        auto wrap = static_cast<Uint32>(box.w);
        SurfacePtr text;
        for (int size = static_cast<int>(std::lround(item.fontSize * scale)); size >= 6 && !text; --size) {
            fonts_.emplace_back(TTF_OpenFont(file.c_str(), size));
            TTF_SetFontWrappedAlign(fonts_.back().get(), static_cast<int>(item.alignment) % 3);
            text.reset(TTF_RenderUTF8_Blended_Wrapped(fonts_.back().get(), item.text.c_str(), color, wrap));
            if (text && item.bestFit && text->h > static_cast<int>(box.h) && size > 6) text.reset();
        }
        if (!text) return;
        textures_.emplace_back(SDL_CreateTextureFromSurface(renderer_, text.get()));
        auto a = static_cast<int>(item.alignment);
        float x = box.x + static_cast<float>(a % 3) * (box.w - text->w) / 2;
        float y = box.y + static_cast<float>(a / 3) * (box.h - text->h) / 2;
        shapes_.push_back({{std::round(x), std::round(y), static_cast<float>(text->w), static_cast<float>(text->h)},
                           {255, 255, 255, 255}, textures_.back().get()});
    }

    SDL_Renderer* renderer_;
    std::vector<Shape> shapes_;
    std::vector<TexturePtr> textures_;
    std::vector<FontPtr> fonts_;
};

void PlainSdlLoop(benchmark::State& state) {
    QuizFrame frame;
    if (!frame.ready()) return state.SkipWithError("the quiz did not reach its first question");
    Target target;
    PlainFrame plain(frame.list(), target);
    plain.draw();
    for (auto _ : state) {
        plain.draw();
        SDL_RenderFlush(target.renderer.get());
    }
}
BENCHMARK(PlainSdlLoop)->Unit(benchmark::kMicrosecond);

void BuildDrawList(benchmark::State& state) {
    QuizFrame frame;
    if (!frame.ready()) return state.SkipWithError("the quiz did not reach its first question");
    DrawList list;
    buildDrawList(frame.engine(), list);
    for (auto _ : state) {
        buildDrawList(frame.engine(), list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["items"] = static_cast<double>(list.size());
}
BENCHMARK(BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiga

BENCHMARK_MAIN();
