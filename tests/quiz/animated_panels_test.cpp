// Panels whose intro runs by the unscaled clock, and colour cycling on world texts, pictures and images.
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "quiz/zuvo_animate_colors.h"
#include "quiz/zuvo_animate_ui.h"
#include "tests/support/engine_reads.h"
#include "tests/support/quiz_rig.h"

namespace tiga::test {
namespace {

// Plays the Panels scene frame by frame with chosen steps and compares what its components show:
// the x position of a sliding panel, and the colours of texts, sprites and images. Fields and the
// time scale are usually set before the first frame, since that frame already moves the intro and
// the colour target. Tests that go through several cases build a new scene for each, so that no
// clock, pose or index carries over from the case before. Complaints are read from the engine's
// log, where a repeated one counts as a failure.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 0.5f};

// The Panels fixture, loaded and awake; its first frame is the test's to play. "Pause" slides in with
// x = 200 × the clip time shown (0.5 s, ending at 100); its player never starts by itself.
class PanelsScene {
public:
    PanelsScene() {
        // The engine is already built here although it is declared further down, because members
        // are initialised before the constructor's body runs.
        registerQuizTypes();
        if (!engine.loadSceneNow("Panels")) throw std::runtime_error("the Panels fixture did not load");
    }

    Engine engine{{TIGA_TEST_FIXTURES "/quiz", ""}};

    // The path must exist in the fixture: the result is dereferenced unchecked, and so are the
    // components that panel and cycler look up through it.
    GameObject& object(const std::string& path) { return *engine.findByPath(path); }
    ZuvoAnimateUI& panel(const std::string& path = "Pause") { return *object(path).GetComponent<ZuvoAnimateUI>(); }
    ZuvoAnimateColors& cycler(const std::string& path = "Title") { return *object(path).GetComponent<ZuvoAnimateColors>(); }
    float x(const std::string& path = "Pause") { return object(path).rect.anchoredPosition.x; }
    Color titleColor() { return object("Title").GetComponent<TextMesh>()->color; }

    void play(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }
    // Frames of `dt` until the intro is over; how many it took (a limit of 200 when it never ends).
    int framesUntilIntroEnds(float dt = kFrame) {
        int frames = 0;
        // The flag is read before each frame, so an intro that is not running gives 0, and the
        // frame that ends it is counted.
        while (panel().isAnimating && frames < 200) {
            engine.frame(dt);
            ++frames;
        }
        return frames;
    }
};

using AnimatedPanels = SceneTest<PanelsScene>;

::testing::AssertionResult near(Color got, Color want, float tolerance = 1e-5f) {
    // The largest difference of the four channels decides, alpha included, which matters for kBlue
    // with its alpha of 0.5.
    float worst = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                            std::abs(got.a - want.a)});
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got [" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                         << "], want [" << want.r << ", " << want.g << ", " << want.b << ", " << want.a
                                         << "]";
}

// ---- ZuvoAnimateUI

TEST_F(AnimatedPanels, WithTimeStoppedFrameKShowsTheRealTimeUpToTheFrameBefore) {
    engine.setTimeScale(0);
    // Frames of 1/8 s: the clip at 0, 1/8 and 2/8 s, then the fourth frame reaches 0.5 s and shows the end.
    const std::vector<float> shown = {0, 25, 50, 100};
    for (size_t k = 0; k < shown.size(); ++k) {
        engine.frame(0.125f);
        // Steps of 1/8 s have an exact binary form, so the positions can be compared without a
        // tolerance: 200 × 0.125 is exactly 25.
        EXPECT_EQ(x(), shown[k]) << "frame " << k;
        EXPECT_EQ(panel().isAnimating, k + 1 < shown.size()) << "frame " << k;
    }
    // With the time scale at 0 a scaled step would be 0; 0.125 shows that the panel goes by real
    // time.
    EXPECT_EQ(panel().deltaTime, 0.125f);
    EXPECT_EQ(panel().currentTime, panel().previousTime);
    play(5, 0.125f);
    EXPECT_EQ(x(), 100) << "the final pose stays";
}

TEST_F(AnimatedPanels, TheIntroEndsOnItsExactFinalPoseWhateverTheTimeScale) {
    for (float scale : {0.0f, 1.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        PanelsScene s;
        s.engine.setTimeScale(scale);
        int frames = s.framesUntilIntroEnds();
        // The clip lasts 0.5 s. The range leaves room for one frame beyond 30, in case the summed
        // steps fall just short of the end.
        EXPECT_GE(frames, 30);
        EXPECT_LE(frames, 31) << "about half a second of real time";
        EXPECT_EQ(s.x(), 100);
        s.play(10);
        EXPECT_EQ(s.x(), 100) << "the player's own step after the intro keeps the final pose";
    }
}

TEST_F(AnimatedPanels, AFirstFrameLongAfterPlayEndsTheIntroAtOnce) {
    engine.setTimeScale(0);
    engine.frame(2.0f);
    EXPECT_FALSE(panel().isAnimating);
    EXPECT_EQ(x(), 100);
    // The whole step is kept, not cut to the clip's 0.5 s; only the pose stops at the end.
    EXPECT_EQ(panel().animationTime, 2.0f);
}

TEST_F(AnimatedPanels, EnablingThePanelAgainRestartsTheIntroOnlyWhenPlayOnEnabled) {
    for (bool playOnEnabled : {true, false}) {
        SCOPED_TRACE(playOnEnabled ? "playOnEnabled" : "not playOnEnabled");
        PanelsScene s;
        s.engine.setTimeScale(0);
        s.framesUntilIntroEnds();
        // Set after the first intro is over, so the flag can only affect the enabling below.
        s.panel().playOnEnabled = playOnEnabled;
        s.object("Pause").SetActive(false);
        s.object("Pause").SetActive(true);
        EXPECT_EQ(s.panel().isAnimating, playOnEnabled);
        s.play(1);
        // A restarted intro shows clip time 0 in its first frame, hence x = 0; without a restart
        // the final pose at 100 is left alone.
        EXPECT_EQ(s.x(), playOnEnabled ? 0 : 100);
    }
}

TEST_F(AnimatedPanels, AClockThatHasRunForDaysStillStepsByTheFrame) {
    engine.setTimeScale(0);
    engine.frame(1e6f);  // the app has been open for eleven days; the intro played at load ends here
    // The intro has to be started again, as the one from loading was used up by the long frame.
    panel().PlayAnimation();
    int frames = 0;
    while (panel().isAnimating && frames < 200) {
        engine.frame(kFrame);
        ++frames;
        // Near 1,000,000 neighbouring floats lie 0.0625 apart, so the difference of two float
        // clock readings could only be a multiple of that and would miss the tolerance. The
        // assertion stops the test at the first bad frame.
        ASSERT_NEAR(panel().deltaTime, kFrame, 1e-6f) << "frame " << frames << ": a float of the clock moves by 1/16 s";
    }
    EXPECT_LE(frames, 31);
    EXPECT_EQ(x(), 100);
}

TEST_F(AnimatedPanels, APanelWithoutAnIntroIsLeftAsTheSceneShowsIt) {
    // Asking for an intro that is not there must be harmless: no animation, no move from the
    // scene's (7, 9) and no complaint in the log.
    panel("Plain").PlayAnimation();
    play(40);
    EXPECT_FALSE(panel("Plain").isAnimating);
    EXPECT_EQ(object("Plain").rect.anchoredPosition, Vec2(7, 9));
    EXPECT_TRUE(loggedProblems(engine).empty());
}

TEST_F(AnimatedPanels, AnIntroWithoutAPlayerIsReportedOnceAndNothingElse) {
    // Enabling the object, asking for the intro and playing three frames all give occasion to
    // complain, yet only one problem may be logged.
    object("Bare").SetActive(true);
    panel("Bare").PlayAnimation();
    play(3);
    EXPECT_FALSE(panel("Bare").isAnimating);
    ASSERT_EQ(loggedProblems(engine).size(), 1u);
    EXPECT_NE(loggedProblems(engine)[0].find("ZuvoAnimateUI on Bare"), std::string::npos) << loggedProblems(engine)[0];
}

// ---- ZuvoAnimateColors

TEST_F(AnimatedPanels, TheTargetMovesOnOnceForEachChangeTimeAndLoopsOnlyWhenLooping) {
    // Frames of 1/4 s: the first frame moves the target at once, then the count of 1 s runs out over four
    // frames and the fifth, finding it at 0, moves the target again.
    const std::vector<int> looping = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 1};
    // The two lists part at the eleventh frame: the target stands on 2, the last of three colours,
    // and either goes round to 0 or stays there for good.
    const std::vector<int> once = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    for (bool isLooping : {true, false}) {
        SCOPED_TRACE(isLooping ? "looping" : "not looping");
        PanelsScene s;
        s.cycler().isLooping = isLooping;
        std::vector<int> targets;
        for (size_t i = 0; i < looping.size(); ++i) {
            s.engine.frame(0.25f);
            targets.push_back(s.cycler().colorIndex);
        }
        EXPECT_EQ(targets, isLooping ? looping : once);
    }
    PanelsScene s;
    // Sixty frames of 1/4 s are 15 s, long after the last move of the target. A blend that closes
    // a fraction of the gap each frame comes ever nearer without having to land exactly, hence the
    // wider tolerance.
    s.cycler().isLooping = false;
    s.play(60, 0.25f);
    EXPECT_TRUE(near(s.titleColor(), kBlue, 1e-4f)) << "the colour settles on the last";
}

TEST_F(AnimatedPanels, ABlendRemovesTheFractionSpeedTimesStepAndJumpsAtOneOrMore) {
    struct Case {
        float changeSpeed;
        Color afterOneFrame;  // from red towards green, in one frame of 1/4 s
    };
    // The fraction is speed × step. 1 × 0.25 moves a quarter of the way, to (0.75, 0.25, 0); 4 ×
    // 0.25 = 1 arrives exactly; 10 × 0.25 = 2.5 must stop at green and not shoot past it to a red
    // of -1.5.
    for (const Case& c : {Case{1, {0.75f, 0.25f, 0, 1}}, Case{4, kGreen}, Case{10, kGreen}}) {
        SCOPED_TRACE("changeSpeed " + std::to_string(c.changeSpeed));
        PanelsScene s;
        s.cycler().changeSpeed = c.changeSpeed;
        s.engine.frame(0.25f);
        EXPECT_TRUE(near(s.titleColor(), c.afterOneFrame));
    }
}

TEST_F(AnimatedPanels, WithoutAChangeTimeTheTargetStaysWhereItIs) {
    for (float changeTime : {0.0f, -1.0f}) {
        SCOPED_TRACE("changeTime " + std::to_string(changeTime));
        PanelsScene s;
        s.cycler().changeTime = changeTime;
        // Starting on the last colour shows that the target neither moves on nor wraps to 0. The
        // blend towards it still runs, so the title ends up blue.
        s.cycler().colorIndex = 2;
        s.play(40, 0.25f);
        EXPECT_EQ(s.cycler().colorIndex, 2);
        EXPECT_EQ(s.cycler().changeTimeCount, 0);
        EXPECT_TRUE(near(s.titleColor(), kBlue, 1e-4f));
    }
}

TEST_F(AnimatedPanels, PausedHoldsTheFirstColourOrDrawsANewOneEveryFrame) {
    cycler().isPaused = true;
    play(10, 0.25f);
    EXPECT_TRUE(near(titleColor(), kRed));
    EXPECT_EQ(cycler().colorIndex, 0);
    EXPECT_EQ(cycler().changeTimeCount, 0) << "nothing advances while paused";

    PanelsScene s;
    // Pauses through the method this time, where the scene above set the field directly.
    s.cycler().Pause(true);
    s.cycler().randomColor = true;
    const std::vector<Color> list = {kRed, kGreen, kBlue};
    std::set<size_t> drawn;
    for (int i = 0; i < 20; ++i) {
        s.engine.frame(0.25f);
        // Looks for the listed colour that the title shows. Reaching the end of the list means a
        // mixture, so a drawn colour has to be set at once and not blended in.
        size_t k = 0;
        while (k < list.size() && !near(s.titleColor(), list[k])) ++k;
        ASSERT_LT(k, list.size()) << "frame " << i << ": " << near(s.titleColor(), kRed).message();
        drawn.insert(k);
    }
    // Fair draws would miss one of the colours with a chance of about 3 × (2/3)^20, less than one
    // in a thousand.
    EXPECT_EQ(drawn.size(), 3u) << "twenty draws from three colours";
    EXPECT_EQ(s.cycler().colorIndex, 0);
}

TEST_F(AnimatedPanels, EveryKindOfTargetOnTheObjectTakesTheColour) {
    play(1, 0.25f);  // red, a quarter of the way to green
    const Color want{0.75f, 0.25f, 0, 1};
    EXPECT_TRUE(near(object("Star").GetComponent<SpriteRenderer>()->color, want));
    EXPECT_TRUE(near(object("Badge").GetComponent<Image>()->color, want));
    // Sign carries a text, a sprite and an image together, so painting just the first target found
    // would fail here.
    GameObject& sign = object("Sign");
    EXPECT_TRUE(near(sign.GetComponent<TextMesh>()->color, want));
    EXPECT_TRUE(near(sign.GetComponent<SpriteRenderer>()->color, want));
    EXPECT_TRUE(near(sign.GetComponent<Image>()->color, want));
}

TEST_F(AnimatedPanels, AnEmptyListIsReportedOnceAndPaintsNothing) {
    cycler().colorList.clear();
    // Set by hand to a known colour, so that any painting, by the frames or by the direct call to
    // SetColor, would show.
    object("Title").GetComponent<TextMesh>()->color = kGreen;
    play(5);
    cycler().SetColor();
    EXPECT_TRUE(near(titleColor(), kGreen));
    EXPECT_EQ(loggedProblems(engine),
              std::vector<std::string>{"ZuvoAnimateColors on Title: colorList is empty; nothing to cycle"});
}

}  // namespace
}  // namespace tiga::test
