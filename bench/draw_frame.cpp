// A quiz frame at 1280 x 720 with the software renderer: the painter beside a plain SDL2 loop drawing
// the same rectangles, texts, pictures and sliced cards, and building the draw list alone.
#include <SDL.h>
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
#include "platform/draw_list_diff.h"
#include "platform/engine.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_handles.h"

namespace tiga {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kPictures = 10;
constexpr int kCards = 12;
// At two pixels a unit the card file is 48 units wide with a border of 12 units.
constexpr int kCardSide = 96, kCardBorder = 24;  // picture pixels, at two per canvas unit

// The quiz screen of bench/quiz_screen.h, and ten pictures over it
// (the shipped levels have none yet), each drawn larger than its file, and twelve sliced cards of
// different sizes, as the interface's panels and answer cards are.
class QuizFrame {
public:
    // The order counts: the quiz must have started before its Canvas can be found, addPictures
    // makes the folder that addCards writes into, and the engine runs one frame with the new
    // objects before the draw list is taken. startQuizScreen returns an empty string on success.
    QuizFrame() : engine_({TIGA_CONTENT_DIR, ""}) {
        ready_ = startQuizScreen(engine_).empty();
        addPictures();
        addCards();
        engine_.frame(1.0f / 60);
        buildDrawList(engine_, list_);
    }
    // The images are read by path when a painter or a PlainFrame needs them, so the folder has to
    // live as long as this object.
    ~QuizFrame() { std::filesystem::remove_all(pictures_); }

    bool ready() const { return ready_; }
    Engine& engine() { return engine_; }
    const DrawList& list() const { return list_; }

private:
    void addPictures() {
        // The process id keeps two runs at the same time apart. Within one process the path is the
        // same for each QuizFrame, so only one should be alive at a time: the first to go removes
        // the folder.
        pictures_ = std::filesystem::temp_directory_path() / ("tiga-bench-pictures-" + std::to_string(getpid()));
        std::filesystem::create_directories(pictures_);
        GameObject& canvas = *engine_.findByPath("Canvas");
        for (int i = 0; i < kPictures; ++i) {
            // The files are 32 to 176 pixels square, while on the canvas each picture is 170
            // units.
            int side = 32 + 16 * i;
            SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
            SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 40 + 20 * i, 200, 255 - 20 * i, 255));
            SDL_Rect spot{side / 4, side / 4, side / 2, side / 2};
            // SDL_FillRect writes pixels without blending, so the middle really has alpha 160 in
            // the file and the picture needs blending when it is drawn.
            SDL_FillRect(pixels.get(), &spot, SDL_MapRGBA(pixels->format, 255, 255, 255, 160));
            auto sprite = std::make_shared<Sprite>();
            sprite->file = pictures_ / ("picture" + std::to_string(i) + ".png");
            std::string why;
            writePng(pixels.get(), sprite->file, why);
            GameObject& o = canvas.AddChild("Picture" + std::to_string(i));
            o.rect.anchorMin = o.rect.anchorMax = o.rect.pivot = {0, 0};
            // Steps of 185 for a width of 170 leave gaps of 15, so the pictures do not overlap;
            // the last one ends at 40 + 185 x 9 + 170 = 1875. The second coordinate runs through
            // 60, 90 and 120.
            o.rect.anchoredPosition = {40.0f + 185 * i, 60.0f + 30 * (i % 3)};
            o.rect.sizeDelta = {170, 170};
            Image& image = o.AddComponent<Image>();
            image.sprite = sprite;
            image.raycastTarget = false;
        }
    }

    // A white card with a grey frame and a half-clear rim, sliced as its border file would say.
    void addCards() {
        SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, kCardSide, kCardSide, 32, SDL_PIXELFORMAT_ARGB8888));
        // Filled from the outside in, each fill overwriting the one before: a rim of 4 pixels, a
        // frame of 8, then the white body from pixel 12. The border of 24 takes in rim and frame,
        // so the stretched middle is plain white.
        SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 0, 0, 0, 60));
        SDL_Rect frame{4, 4, kCardSide - 8, kCardSide - 8}, body{12, 12, kCardSide - 24, kCardSide - 24};
        SDL_FillRect(pixels.get(), &frame, SDL_MapRGBA(pixels->format, 200, 200, 210, 255));
        SDL_FillRect(pixels.get(), &body, SDL_MapRGBA(pixels->format, 255, 255, 255, 255));
        auto sprite = std::make_shared<Sprite>();
        sprite->file = pictures_ / "card.png";
        // Size and border must agree with the pixels written below: PlainFrame::addCard cuts the
        // texture by these numbers.
        sprite->width = sprite->height = kCardSide;
        sprite->border = {kCardBorder, kCardBorder, kCardBorder, kCardBorder};
        sprite->pixelsPerUnit = 2;
        std::string why;
        writePng(pixels.get(), sprite->file, why);
        GameObject& canvas = *engine_.findByPath("Canvas");
        for (int i = 0; i < kCards; ++i) {
            GameObject& o = canvas.AddChild("Card" + std::to_string(i));
            o.rect.anchorMin = o.rect.anchorMax = o.rect.pivot = {0, 0};
            // Two rows of six: i / 6 is a whole-number division on purpose and gives the row, 0 or
            // 1.
            o.rect.anchoredPosition = {60.0f + 300 * (i % 6), 420.0f + 260 * static_cast<float>(i / 6)};
            // Widths repeat after six cards and heights after four, so the twelve sizes all
            // differ: card 0 is 120 x 90, card 6 is 120 x 140.
            o.rect.sizeDelta = {120.0f + 30 * (i % 6), 90.0f + 25 * static_cast<float>(i % 4)};
            Image& image = o.AddComponent<Image>();
            image.sprite = sprite;
            image.color = {0.95f, 0.97f, 1, 1};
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
    // A skipped benchmark returns before its loop, so no time is reported for a screen that is not
    // the quiz.
    if (!frame.ready()) return state.SkipWithError("the quiz did not reach its first question");
    Target target;
    Painter painter(target.renderer.get(), frame.engine().log());
    painter.paint(frame.list(), target.view);  // warm: fonts, texts and pictures
    for (auto _ : state) {
        painter.paint(frame.list(), target.view);
        // SDL may queue draw commands. Flushing inside the loop makes the drawing itself part of
        // the measured time.
        SDL_RenderFlush(target.renderer.get());
    }
    state.counters["items"] = static_cast<double>(frame.list().size());
    state.counters["sliced"] = static_cast<double>(
        std::count_if(frame.list().begin(), frame.list().end(), [](const DrawItem& item) { return !item.border.empty(); }));
    state.counters["rasterised"] = painter.stats().textsRasterised;
}
BENCHMARK(PainterPaint)->Unit(benchmark::kMicrosecond);

// Frames of the question as the window paints them: the draw list compared with the last one, and only
// the changed parts painted again (PainterPaint is the whole frame beside it). The clock is wound up here,
// so a frame changes little: the cost of a frame that shows nearly what the last one did.
void PainterPaintChangedParts(benchmark::State& state) {
    QuizFrame frame;
    if (!frame.ready()) return state.SkipWithError("the quiz did not reach its first question");
    Target target;
    Painter painter(target.renderer.get(), frame.engine().log());
    // Copies, because the loop swaps the two lists with each frame, while the frame's own list
    // stays as it was.
    DrawList last = frame.list(), next;
    // Each bounds vector goes with the list of the same name: entry i is the window rectangle of
    // item i.
    std::vector<PixelRect> lastBounds, nextBounds;
    for (const DrawItem& item : last) lastBounds.push_back(painter.bounds(item, target.view, last));
    // The whole picture is painted once before timing; the loop only repaints parts on top of what
    // is already in the surface.
    painter.paint(last, target.view);
    const PixelRect window{0, 0, kWidth, kHeight};
    double painted = 0, frames = 0;
    for (auto _ : state) {
        // The engine's step, the list building and the comparison are timed too, so this measures
        // a whole frame and not painting alone.
        frame.engine().frame(1.0f / 60);
        buildDrawList(frame.engine(), next);
        DrawListChange change = compareDrawLists(last, next);
        // After a swap this vector has the length of an older list, so it is resized; the loop
        // below then overwrites each entry.
        nextBounds.resize(next.size());
        // sameAs[i] is the index of the same item in the last list, or negative if there is none.
        // With sameAs[4] == 3, lastBounds[3] is reused; only new or changed items have their
        // bounds worked out.
        for (size_t i = 0; i < next.size(); ++i)
            nextBounds[i] = change.sameAs[i] >= 0 ? lastBounds[static_cast<size_t>(change.sameAs[i])]
                                                  : painter.bounds(next[i], target.view, next);
        std::vector<PixelRect> parts = rectsToRepaint(change, lastBounds, nextBounds, window);
        painter.paintParts(next, target.view, nextBounds, parts, change.sameAs);
        SDL_RenderFlush(target.renderer.get());
        for (const PixelRect& r : parts) painted += static_cast<double>(r.area());
        ++frames;
        // List and bounds are swapped together, or the indices in sameAs would point at the wrong
        // rectangles in the next round. Swapping also lets the next frame reuse the storage.
        std::swap(last, next);
        std::swap(lastBounds, nextBounds);
    }
    // The average share of the window repainted in a frame. The window has 921600 pixels, so 92160
    // painted pixels a frame give 0.1. The test avoids dividing by zero when no frame ran.
    state.counters["painted_share"] = frames > 0 ? painted / frames / static_cast<double>(window.area()) : 0;
}
BENCHMARK(PainterPaintChangedParts)->Unit(benchmark::kMicrosecond);

// The same frame as a plain program would keep it: rectangles with their colours, textures made once
// for the texts (in their colours) and the pictures, and the nine pieces of each card worked out once.
class PlainFrame {
public:
    PlainFrame(const DrawList& list, const Target& target) : renderer_(target.renderer.get()) {
        TTF_Init();
        for (const DrawItem& item : list) {
            // Two opposite corners are enough for an upright rectangle. Taking the smaller
            // coordinate and the absolute difference gives a positive size whichever way the axes
            // run.
            Vec2 topLeft = target.view.toPixels(item.corners[3]), bottomRight = target.view.toPixels(item.corners[1]);
            SDL_FRect box{std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
                          std::abs(bottomRight.x - topLeft.x), std::abs(bottomRight.y - topLeft.y)};
            // Shapes are stored in list order, which is also the order draw() paints them in, so
            // later items end up on top as in the list.
            if (item.kind == DrawKind::Text)
                addText(item, box, target.view.scale, list.contentDir);
            else if (!item.border.empty())
                addCard(item, box, target.view.scale);
            else
                addPicture(item, box);
        }
    }
    // Cleared by hand because members are destroyed only after this body, and fonts must be closed
    // before TTF_Quit. The renderer must still exist here for the textures, so a PlainFrame has to
    // be declared after its Target.
    ~PlainFrame() {
        shapes_.clear();
        pieces_.clear();
        textures_.clear();
        fonts_.clear();
        TTF_Quit();
    }

    void draw() const {
        // The background is a black clear and a white canvas over the full window, both written
        // without blending.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        SDL_FRect canvas{0, 0, kWidth, kHeight};
        SDL_RenderFillRectF(renderer_, &canvas);
        for (const Shape& s : shapes_) {
            if (s.texture && s.pieces) {
                SDL_SetTextureColorMod(s.texture, s.color.r, s.color.g, s.color.b);
                // The corners, edges and middle are nine separate copies from one texture, each
                // with its own scaling.
                for (int i = 0; i < 9; ++i) SDL_RenderCopyF(renderer_, s.texture, &s.pieces->from[i], &s.pieces->to[i]);
            } else if (s.texture) {
                SDL_SetTextureColorMod(s.texture, s.color.r, s.color.g, s.color.b);
                SDL_RenderCopyF(renderer_, s.texture, nullptr, &s.box);
            } else {
                // An opaque rectangle looks the same with or without blending, so the cheaper mode
                // is used for it.
                SDL_SetRenderDrawBlendMode(renderer_, s.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, s.color.r, s.color.g, s.color.b, s.color.a);
                SDL_RenderFillRectF(renderer_, &s.box);
            }
        }
    }

private:
    // A card's corners, edges and middle: where each comes from in its texture and goes in the window.
    struct Pieces {
        SDL_Rect from[9];
        SDL_FRect to[9];
    };
    // The pointers choose the branch in draw(): no texture is a plain rectangle, a texture alone
    // is drawn whole, and one with pieces is drawn as nine. Neither pointer owns anything;
    // textures_ and pieces_ do.
    struct Shape {
        SDL_FRect box;
        SDL_Color color;
        SDL_Texture* texture;
        const Pieces* pieces = nullptr;
    };

    // Clamped before rounding, so a value above 1 gives 255 instead of wrapping round. The cards'
    // red of 0.95 is 242.25 and becomes 242.
    static Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

    // An item without a sprite becomes a coloured rectangle, and so does one whose file cannot be
    // read, since its texture stays null. Each call makes a texture of its own, even for items
    // that share a sprite.
    void addPicture(const DrawItem& item, SDL_FRect box) {
        SDL_Color color{channel(item.color.r), channel(item.color.g), channel(item.color.b), channel(item.color.a)};
        SDL_Texture* texture = nullptr;
        if (item.sprite) {
            std::string why;
            SurfacePtr pixels = readPng(item.sprite->file, why);
            textures_.emplace_back(pixels ? SDL_CreateTextureFromSurface(renderer_, pixels.get()) : nullptr);
            texture = textures_.back().get();
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        shapes_.push_back({box, color, texture});
    }

    // Cut at the sprite's border in the texture and at the item's (already fitted to its size) in the
    // window, on whole pixels.
    void addCard(const DrawItem& item, SDL_FRect box, float scale) {
        // Adds the shape with its texture first; the pieces are hung on that last shape at the
        // end. The item must have a sprite, because the cuts are taken from it.
        addPicture(item, box);
        const SpriteBorder& texels = item.sprite->border;
        const SpriteBorder& canvas = item.border;
        int w = item.sprite->width, h = item.sprite->height;
        // The first card's texture is cut at 0, 24, 72 and 96. In the window, at 2/3 scale, its
        // box starts at 40 and is 80 wide; with a border of 12 units, or 8 pixels, the cuts fall
        // at 40, 48, 112 and 120. The corners keep their proportions and the middle stretches.
        const int srcX[4] = {0, static_cast<int>(texels.left), w - static_cast<int>(texels.right), w};
        const int srcY[4] = {0, static_cast<int>(texels.top), h - static_cast<int>(texels.bottom), h};
        const float dstX[4] = {box.x, box.x + canvas.left * scale, box.x + box.w - canvas.right * scale, box.x + box.w};
        const float dstY[4] = {box.y, box.y + canvas.top * scale, box.y + box.h - canvas.bottom * scale, box.y + box.h};
        // Each Pieces is allocated on its own, so the pointers kept in the shapes stay valid when
        // the vector grows.
        auto& pieces = *pieces_.emplace_back(std::make_unique<Pieces>());
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                int i = row * 3 + column;
                pieces.from[i] = {srcX[column], srcY[row], srcX[column + 1] - srcX[column], srcY[row + 1] - srcY[row]};
                // Both edges are rounded and the size is their difference, so neighbours share an
                // edge without gap or overlap. Cuts at 10.4 and 18.6 give a piece from 10 to 19,
                // and the next one starts at 19.
                float x0 = std::round(dstX[column]), y0 = std::round(dstY[row]);
                pieces.to[i] = {x0, y0, std::round(dstX[column + 1]) - x0, std::round(dstY[row + 1]) - y0};
            }
        shapes_.back().pieces = &pieces;
    }

    // Wrapped at the box, shrunk to fit it where the text asks to, placed by its alignment.
    void addText(const DrawItem& item, SDL_FRect box, float scale, const std::filesystem::path& content) {
        std::string file = (content / "fonts" / ((item.font.empty() ? std::string(FontCache::defaultFont) : item.font) + ".ttf")).string();
        SDL_Color color{channel(item.color.r), channel(item.color.g), channel(item.color.b), channel(item.color.a)};
        auto wrap = static_cast<Uint32>(box.w);
        SurfacePtr text;
        // Tries whole sizes downwards until one is accepted. A text of size 30 at 2/3 scale starts
        // at 20. Without bestFit the first size that renders is kept; with it, a text taller than
        // the box is thrown away and tried one size smaller. A scaled size below 6 never enters
        // the loop, and nothing is drawn.
        for (int size = static_cast<int>(std::lround(item.fontSize * scale)); size >= 6 && !text; --size) {
            fonts_.emplace_back(TTF_OpenFont(file.c_str(), size));
            // Alignment counts row by row through a 3 x 3 grid, so the remainder by 3 is the
            // column. 0, 1 and 2 are also SDL_ttf's numbers for left, centre and right.
            TTF_SetFontWrappedAlign(fonts_.back().get(), static_cast<int>(item.alignment) % 3);
            text.reset(TTF_RenderUTF8_Blended_Wrapped(fonts_.back().get(), item.text.c_str(), color, wrap));
            // Size 6 is the last one tried, so a text rendered there is kept even if it is too
            // tall.
            if (text && item.bestFit && text->h > static_cast<int>(box.h) && size > 6) text.reset();
        }
        if (!text) return;
        textures_.emplace_back(SDL_CreateTextureFromSurface(renderer_, text.get()));
        auto a = static_cast<int>(item.alignment);
        // Column 0, 1 or 2 takes none, half or all of the spare width; the row does the same with
        // the height. A text 100 wide in a box of 300 starts 0, 100 or 200 from the left.
        float x = box.x + static_cast<float>(a % 3) * (box.w - text->w) / 2;
        float y = box.y + static_cast<float>(a / 3) * (box.h - text->h) / 2;
        // The colour is already in the rendered text, so the shape's own colour is white, which
        // leaves the texture unchanged. Whole-pixel positions keep the letters from being
        // resampled.
        shapes_.push_back({{std::round(x), std::round(y), static_cast<float>(text->w), static_cast<float>(text->h)},
                           {255, 255, 255, 255}, textures_.back().get()});
    }

    SDL_Renderer* renderer_;
    std::vector<Shape> shapes_;
    std::vector<std::unique_ptr<Pieces>> pieces_;
    std::vector<TexturePtr> textures_;
    std::vector<FontPtr> fonts_;
};

void PlainSdlLoop(benchmark::State& state) {
    QuizFrame frame;
    if (!frame.ready()) return state.SkipWithError("the quiz did not reach its first question");
    Target target;
    // The textures, text layout and card cuts are made here, outside the timed loop, so the loop
    // measures drawing alone.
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
    // The first build happens before timing, so the loop refills a list that has been used
    // already. The engine does not step in between, so each round works on the same screen.
    buildDrawList(frame.engine(), list);
    for (auto _ : state) {
        buildDrawList(frame.engine(), list);
        // Makes the result count as used, so the compiler cannot drop the work that leads to it.
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["items"] = static_cast<double>(list.size());
}
BENCHMARK(BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiga

// Expands to main(), which runs the benchmarks registered above, so it has to stand outside the
// namespaces.
BENCHMARK_MAIN();
