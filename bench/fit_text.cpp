// Best fit of a long text in the quiz's question card at 1280 x 720: the text cache, which searches on
// the text's measurements and renders once, beside a search that renders the text at every size it
// tries; and the texts of the shipped levels' first frames and of every shipped question, laid out cold.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "bench/quiz_screen.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_file.h"
#include "platform/sdl/painter.h"
#include "platform/text_limits.h"
#include "quiz/question_document.h"

namespace tiga {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The fonts, a renderer for the cache's textures, and the question card's request at 1280 x 720.
struct Layout {
    Log log;
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    FontCache fonts{log};
    Viewport view = Viewport::fit(kWidth, kHeight, {1920, 1080});
    std::filesystem::path content = TIGA_CONTENT_DIR;
    std::optional<DrawItem> card;  // the question's text item
    std::string story;

    Layout() {
        Engine engine({content, ""});
        if (!startQuizScreen(engine).empty()) return;
        DrawList list;
        buildDrawList(engine, list);
        const std::string asked = engine.findByPath("Canvas/QuestionPanel/Text")->GetComponent<Text>()->text;
        for (const DrawItem& item : list)
            if (item.kind == DrawKind::Text && item.text == asked) card = item;
        while (characterCount(story) < kLongestText) story += "The cat sat on the mat and looked at the rain. ";
        story = std::string(withinLength(story));
    }
    TextRequest request(const std::string& text) const {
        TextRequest r = *textRequestFor(*card, view);
        r.text = text;
        return r;
    }
};

// Best fit as the cache did it before: a search over sizes, the whole text rendered at each size tried,
// then once more smoothly at the size found.
SurfacePtr fitByRendering(Layout& layout, const TextRequest& r) {
    auto fits = [&](int size) {
        SurfacePtr s(TTF_RenderUTF8_Solid_Wrapped(layout.fonts.get(layout.content, r.font, size), r.text.data(), {255, 255, 255, 255},
                                                  static_cast<Uint32>(r.wrapWidth)));
        return !s || (s->h <= r.fitHeight && s->w <= r.wrapWidth);
    };
    int lo = std::min(6, r.pixelSize), hi = r.pixelSize;
    if (!fits(hi))
        while (hi - lo > 1) {
            int mid = lo + (hi - lo) / 2;
            (fits(mid) ? lo : hi) = mid;
        }
    else
        lo = hi;
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(layout.fonts.get(layout.content, r.font, lo), r.text.data(), {255, 255, 255, 255},
                                                     static_cast<Uint32>(r.wrapWidth)));
}

void FitLongTextRenderingEverySizeTried(benchmark::State& state) {
    Layout layout;
    if (!layout.card) return state.SkipWithError("the quiz screen has no question card");
    TextRequest r = layout.request(layout.story);
    for (auto _ : state) benchmark::DoNotOptimize(fitByRendering(layout, r));
}
BENCHMARK(FitLongTextRenderingEverySizeTried)->Unit(benchmark::kMillisecond);

void FitLongText(benchmark::State& state) {
    Layout layout;
    if (!layout.card) return state.SkipWithError("the quiz screen has no question card");
    TextRequest r = layout.request(layout.story);
    int renders = 0;
    for (auto _ : state) {
        TextCache cache(layout.renderer.get(), layout.fonts, layout.log);  // cold: nothing laid out yet
        benchmark::DoNotOptimize(cache.get(r, layout.content).glyphs.get());
        renders = cache.rendered();
    }
    state.counters["renders"] = renders;
}
BENCHMARK(FitLongText)->Unit(benchmark::kMillisecond);

// Every text of a list laid out by a cache that has laid out none, in milliseconds.
double layOutCold(Layout& layout, const DrawList& list) {
    TextCache cache(layout.renderer.get(), layout.fonts, layout.log);
    auto start = Clock::now();
    for (const DrawItem& item : list)
        if (item.kind == DrawKind::Text)
            if (std::optional<TextRequest> r = textRequestFor(item, layout.view)) cache.get(*r, list.contentDir);
    return millisecondsSince(start);
}

// The first frame of every shipped level and menu, each laid out cold; the slowest is the counter.
void LayOutShippedFirstFrames(benchmark::State& state) {
    Layout layout;
    registerGameTypes();
    std::vector<DrawList> frames;
    for (const auto& entry : std::filesystem::directory_iterator(layout.content / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        Engine engine({layout.content, ""});
        if (!engine.loadSceneNow(entry.path().stem().string())) continue;
        for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
        buildDrawList(engine, frames.emplace_back());
    }
    double worst = 0;
    for (auto _ : state)
        for (const DrawList& list : frames) worst = std::max(worst, layOutCold(layout, list));
    state.counters["levels"] = static_cast<double>(frames.size());
    state.counters["worst_level_ms"] = worst;
}
BENCHMARK(LayOutShippedFirstFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every question of the shipped documents in the question card, each laid out cold.
void LayOutShippedQuestions(benchmark::State& state) {
    Layout layout;
    if (!layout.card) return state.SkipWithError("the quiz screen has no question card");
    std::vector<std::string> asked;
    for (const auto& entry : std::filesystem::directory_iterator(layout.content / "questions")) {
        QuestionList questions;
        XmlRecords records;
        QuestionDocumentReader({}).read(readTextFile(entry.path()), questions, records);
        if (questions)
            for (const Question& q : *questions) asked.push_back(q.question);
    }
    double worst = 0;
    for (auto _ : state)
        for (const std::string& question : asked) {
            TextCache cache(layout.renderer.get(), layout.fonts, layout.log);
            auto start = Clock::now();
            cache.get(layout.request(question), layout.content);
            worst = std::max(worst, millisecondsSince(start));
        }
    state.counters["questions"] = static_cast<double>(asked.size());
    state.counters["worst_question_ms"] = worst;
}
BENCHMARK(LayOutShippedQuestions)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tiga

BENCHMARK_MAIN();
