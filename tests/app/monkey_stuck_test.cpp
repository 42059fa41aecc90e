// The monkey's stuck watch: a screen with nothing a finger can press and nothing under way is stuck after
// 30 s of game time; a button in reach, a routine, a transition, a clock or an advert keeps it going.
#include "app/monkey_stuck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/animation.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/widgets.h"

namespace tiga {
namespace {

constexpr float kFrame = 1.0f / 60;

// A game's clock as the controllers keep it: `timeLeft` falls by `rate` a second.
class MonkeyClock : public Component {
    TIGA_COMPONENT(MonkeyClock)
public:
    float timeLeft = 90;
    float rate = 1;
    void Update() override { timeLeft -= rate * engine().time().deltaTime; }
    static void describe(TypeBuilder<MonkeyClock>& t) { t.state("timeLeft", &MonkeyClock::timeLeft); }
};

// Waits a long time in a routine, as a loader waits before the next scene.
class MonkeyWaiter : public Component {
    TIGA_COMPONENT(MonkeyWaiter)
public:
    void Start() override { waitLong(); }
    Routine waitLong() { co_await Seconds{1000}; }
};

// One per test or table row: a scene built in code, played a frame at a time with a look after each.
struct Screen {
    Engine engine{{"", ""}};
    StuckWatch watch;
    double now = 0;
    bool stuck = false;

    Screen() { engine.newScene("Bare"); }
    GameObject& add(const std::string& name) { return engine.sceneRoot().AddChild(name); }
    Button& button(const std::string& name = "Go") {
        GameObject& o = add(name);
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
    // Plays `seconds` of frames; true when the watch called it stuck at the last of them.
    bool play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            engine.frame(kFrame);
            now += kFrame;
            stuck = watch.look(engine, now);
        }
        return stuck;
    }
};

std::shared_ptr<AnimationClip> clip(bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = loop ? "pulse" : "fade";
    c->length = 100;
    c->loop = loop;
    return c;
}

void playClip(Screen& s, bool loop) {
    Animation& player = s.add("Card").AddComponent<Animation>();
    player.clip = clip(loop);
    player.Play();
}

struct StuckCase {
    std::string name;
    void (*build)(Screen&);
    bool stuck;  // after 31 s
};

class WhatIsStuck : public ::testing::TestWithParam<StuckCase> {};

TEST_P(WhatIsStuck, After31Seconds) {
    Screen screen;
    GetParam().build(screen);
    EXPECT_EQ(screen.play(31), GetParam().stuck);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WhatIsStuck,
    ::testing::Values(
        StuckCase{"Nothing", [](Screen&) {}, true},
        StuckCase{"AButton", [](Screen& s) { s.button(); }, false},
        StuckCase{"AButtonNotInteractable", [](Screen& s) { s.button().interactable = false; }, true},
        StuckCase{"AButtonSwitchedOff", [](Screen& s) { s.button().setEnabled(false); }, true},
        StuckCase{"AHiddenButton", [](Screen& s) { s.button().gameObject().SetActive(false); }, true},
        // A picture drawn over it takes the taps, as a pause screen's backdrop does.
        StuckCase{"AButtonUnderACover", [](Screen& s) {
                      s.button();
                      s.add("Cover").AddComponent<Image>();
                  }, true},
        StuckCase{"AButtonOffTheCanvas", [](Screen& s) { s.button().gameObject().rect.anchoredPosition = {kCanvasSize.x, 0}; }, true},
        StuckCase{"ASlider", [](Screen& s) { s.add("Volume").AddComponent<Slider>(); }, false},
        StuckCase{"ARoutineWaiting", [](Screen& s) { s.add("Loader").AddComponent<MonkeyWaiter>(); }, false},
        StuckCase{"ATransitionPlaying", [](Screen& s) { playClip(s, false); }, false},
        StuckCase{"OnlyALoopingClip", [](Screen& s) { playClip(s, true); }, true},
        StuckCase{"AClockRunning", [](Screen& s) { s.add("Game").AddComponent<MonkeyClock>(); }, false},
        StuckCase{"AClockStanding", [](Screen& s) { s.add("Game").AddComponent<MonkeyClock>().rate = 0; }, true},
        StuckCase{"AnAdvertOnScreen", [](Screen& s) {
                      HouseAdsSettings settings;
                      settings.loadSeconds = 0;
                      settings.interstitials.push_back({nullptr, "Pairs", "Match them all", {0.2f, 0.6f, 0.3f, 1}, ""});
                      auto ads = std::make_unique<HouseAds>(std::move(settings), kCanvasSize);
                      AdHandle card = ads->CreateInterstitial("card");
                      ads->LoadInterstitial(card, {});
                      ads->update(kFrame, s.engine.input());
                      ads->ShowInterstitial(card);
                      s.button();  // under the card, out of reach
                      s.engine.services().ads = std::move(ads);
                  }, false}),
    [](const ::testing::TestParamInfo<StuckCase>& info) { return info.param.name; });

TEST(StuckWatch, CountsThirtySecondsFromTheLastLivelyLook) {
    Screen screen;
    Button& go = screen.button();
    EXPECT_FALSE(screen.play(10));
    go.interactable = false;
    EXPECT_FALSE(screen.play(29.9));
    EXPECT_TRUE(screen.play(0.2));
    ASSERT_TRUE(screen.watch.idleSince());
    EXPECT_NEAR(*screen.watch.idleSince(), 10, 0.05);

    // Something to press for a moment starts the count again.
    go.interactable = true;
    EXPECT_FALSE(screen.play(1));
    go.interactable = false;
    EXPECT_FALSE(screen.play(29.9));
    EXPECT_TRUE(screen.play(0.2));
}

TEST(StuckWatch, ResetForgetsWhatWasSeen) {
    Screen screen;
    EXPECT_FALSE(screen.play(29));
    screen.watch.reset();
    EXPECT_FALSE(screen.play(29));
    EXPECT_TRUE(screen.play(1.1));
}

}  // namespace
}  // namespace tiga
