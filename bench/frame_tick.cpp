// The engine's frame without drawing, per scene object: a built screen and the first quiz level,
// beside a plain loop that eases 200 floats.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/game_types.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "bench/quiz_screen.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {
namespace {

// A script with a frame tick, like the games' controllers and panels.
class Easer : public Component {
    TIGA_COMPONENT(Easer)
public:
    float value = 0, target = 100;
    void Update() override { value += (target - value) * std::min(1.0f, engine().time().deltaTime * 10); }
};

// A quiz-sized screen: panels of texts, images and buttons, one script in ten objects.
void buildScreen(Engine& engine, int objects) {
    GameObject& canvas = engine.sceneRoot().AddChild("Canvas");
    GameObject* panel = &canvas;
    for (int i = 0; i < objects; ++i) {
        if (i % 10 == 0) {
            panel = &canvas.AddChild(std::string("Panel").append(std::to_string(i)));
            panel->AddComponent<Image>();
            panel->AddComponent<Easer>();
            continue;
        }
        GameObject& o = panel->AddChild(std::string("Item").append(std::to_string(i)));
        o.AddComponent<Image>();
        if (i % 3 == 0) o.AddComponent<Button>();
        if (i % 2 == 0) o.AddComponent<Text>().text = "answer";
    }
}

void FrameTick(benchmark::State& state) {
    Engine engine({"", ""});
    int objects = static_cast<int>(state.range(0));
    buildScreen(engine, objects);
    engine.frame(1.0f / 60);
    for (auto _ : state) engine.frame(1.0f / 60);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameTick)->Arg(100)->Arg(400);

size_t countObjects(const GameObject& object, bool activeOnly) {
    size_t n = 0;
    for (auto& child : object.children())
        if (!activeOnly || child->activeSelf()) n += 1 + countObjects(*child, activeOnly);
    return n;
}

// The quiz screen of bench/quiz_screen.h, then frames as the desktop player runs them, without
// drawing: scripts, routines, layout.
void QuizFrameTick(benchmark::State& state) {
    Engine engine({TIGA_CONTENT_DIR, ""});
    constexpr float kFrame = 1.0f / 60;
    if (std::string problem = startQuizScreen(engine); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    auto* quiz = engine.findByPath("GameController")->GetComponent<ZuvoGameController>();
    for (auto _ : state) engine.frame(kFrame);
    if (!quiz->timerRunning) state.SkipWithError("the question left the screen while timed");

    size_t objects = countObjects(engine.sceneRoot(), false) + countObjects(engine.keptRoot(), false);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["shown_objects"] =
        static_cast<double>(countObjects(engine.sceneRoot(), true) + countObjects(engine.keptRoot(), true));
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(QuizFrameTick);

void EaseFloats(benchmark::State& state) {
    std::vector<float> values(200, 0.0f);
    float dt = 1.0f / 60;
    for (auto _ : state) {
        for (float& v : values) v += (100 - v) * std::min(1.0f, dt * 10);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(EaseFloats);

}  // namespace
}  // namespace tiga

BENCHMARK_MAIN();
