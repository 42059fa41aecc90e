// The game flow the pairs and word controllers share, on a bare game built on it: the score counter, the
// clock, time running out, pause, the end keys and the two endings with their screens and high score.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "common/game_flow.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/headless/recorders.h"
#include "platform/number_text.h"

namespace tiga {
namespace {

// A game with nothing but the flow, set up as the pairs game sets it up.
template <bool ClockWaits>
class BareGame : public GameFlow {
public:
    // The template argument picks the kind of clock: false counts down from the start, true waits
    // for timeRunning.
    BareGame() : GameFlow(ClockWaits) {}
    // The advert unit named here is what the set-up test reads back from the scripted adverts.
    void Start() override {
        startFlow("flow-interstitial");
        takeCursor(false);
    }
};

// A concrete class on top of the template, so that it can be registered as a component type and
// found on the scene's GameController.
class FlowProbe : public BareGame<false> {
    TIGA_COMPONENT(FlowProbe)
public:
    static void describe(TypeBuilder<FlowProbe>& t) { describeFlow(t); }
};

// The word game's kind of clock: it runs only while `timeRunning`.
class WaitingFlowProbe : public BareGame<true> {
    TIGA_COMPONENT(WaitingFlowProbe)
public:
    static void describe(TypeBuilder<WaitingFlowProbe>& t) { describeFlow(t); }
};

// Counts the plays of a clip whose first event calls "Count".
class PlayCounter : public Component {
    TIGA_COMPONENT(PlayCounter)
public:
    int count = 0;
    void Count() { ++count; }
    // The clip's event finds the method by this registered name, so the two must stay the same.
    static void describe(TypeBuilder<PlayCounter>& t) { t.op("Count", &PlayCounter::Count); }
};

// Sixty frames make one second; the frame counts in the tests rest on this.
constexpr float kFrame = 1.0f / 60;

// One per test or table row: the scene CS_Flow from the fixtures, loaded but not started, so that a test
// can change the scene and the settings before `begin()` plays the frame in which the flow sets up.
struct Flow {
    Engine engine{{TIGA_TEST_FIXTURES "/flow", ""}};
    // Points into the scene loaded by the constructor. A test that makes the flow load a scene
    // must look the controller up again instead of using this.
    FlowProbe* game = nullptr;

    // Both types are registered before the load, because the scene file refers to them by name. A
    // failed load throws, since gtest's ASSERT macros cannot be used in a constructor.
    Flow() {
        TypeRegistry::global().ensure<FlowProbe>();
        TypeRegistry::global().ensure<PlayCounter>();
        if (!engine.loadSceneNow("CS_Flow")) throw std::runtime_error("CS_Flow did not load from " TIGA_TEST_FIXTURES "/flow");
        game = engine.findByPath("GameController")->GetComponent<FlowProbe>();
    }
    void begin() { play(1); }
    void play(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    // Rounds up to whole frames, so at least the time asked for is played. Taking off 1e-3 first
    // keeps a float product a hair above a whole number from adding a frame: 1.4 s gives 84
    // frames, not 85.
    void seconds(float s) { play(static_cast<int>(std::ceil(s * 60 - 1e-3))); }
    // The input button goes down for the next frame, which is played.
    void key(const std::string& button) {
        // The button is released after the played frame, so calling this again with the same name
        // is a new press.
        engine.input().pressButton(button);
        play(1);
        engine.input().releaseButton(button);
    }

    GameObject* at(const std::string& path) { return engine.findByPath(path); }
    // A path that finds no object counts as not shown, the same as a hidden one.
    bool shown(const std::string& path) {
        GameObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    // A missing object or text gives a message with the path rather than a crash, so the failed
    // comparison says what was not found.
    std::string text(const std::string& path) {
        GameObject* o = at(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }
    float fill() { return at("TimerIcon/Bar")->GetComponent<Image>()->fillAmount; }
    int timeUpClips() { return at("TimerIcon")->GetComponent<PlayCounter>()->count; }
    EventSystem& events() { return *engine.eventSystem(); }
    // The cast is unchecked: it relies on this engine being set up with the scripted adverts, as
    // the sound cast below relies on the recorder.
    ScriptedAds& ads() { return static_cast<ScriptedAds&>(*engine.services().ads); }
    int played(const std::string& clip) {
        int n = 0;
        for (auto& p : static_cast<RecordedSound&>(*engine.services().sound).played) n += p.clip == "sounds/" + clip;
        return n;
    }
    // Plays until the flow has ended, at most `limit` seconds; the seconds it took.
    float untilOver(float limit) {
        // The frame limit ends the loop even if the flow never does; the result is then about
        // `limit`, so 10 gives at most 600 frames.
        int frames = 0;
        while (!game->isGameOver && frames < limit * 60) {
            play(1);
            ++frames;
        }
        return static_cast<float>(frames) / 60;
    }
};

TEST(GameFlow, SetsUpWithTheScreensHiddenAndTheCursorTaken) {
    Flow f;
    f.begin();
    for (const char* screen : {"PauseCanvas", "GameOverCanvas", "VictoryCanvas", "Cursor"}) EXPECT_FALSE(f.shown(screen)) << screen;
    EXPECT_EQ(f.game->cursor.get(), f.at("Cursor"));
    EXPECT_EQ(f.game->soundSource.get(), f.at("Sound"));
    EXPECT_EQ(f.text("ScoreText"), "0");
    EXPECT_EQ(f.ads().interstitialUnit, "flow-interstitial");
    // This load at set-up is the baseline for the advert counts in the later tests.
    EXPECT_EQ(f.ads().interstitialLoads, 1);
}

TEST(GameFlow, TheScoreDisplayCountsUpToTheCeilingAndGoesOnAfterTheEnd) {
    Flow f;
    f.begin();
    f.game->score = 100;
    // Rounding to the nearest whole number would show 99 here, so the expected 100 tells the
    // ceiling apart from it.
    f.game->scoreCount = 99.05f;
    f.game->UpdateScore();
    EXPECT_EQ(f.text("ScoreText"), "100") << "a counter on its way shows the whole number above it";
    // From 0 towards 100, a sixth is 16.67, which the ceiling turns into 17.
    f.game->scoreCount = 0;
    f.play(1);
    EXPECT_EQ(f.text("ScoreText"), "17") << "a sixth of the way in a frame of 1/60 s";
    // The wait of 5 s outlasts the 2 s played below, so the score changes and the counter runs
    // while the ending is still pending.
    f.game->Victory(5);
    f.game->ChangeScore(100);
    EXPECT_EQ(f.game->score, 200);
    f.seconds(2);
    EXPECT_EQ(f.text("ScoreText"), "200") << "the counter goes on while the game ends";
}

// The end depends on the time itself and not on the number shown: at 0.4 the text already says 0
// but the game goes on. The bar is not clamped either, so -2.5 of 10 s gives a fill of -0.25.
TEST(GameFlow, TheClockShowsTheTimeLeftRoundedHalvesToEvenAndTheBarItsFraction) {
    struct Case {
        float left;
        const char* shows;
    } cases[] = {{10, "10"}, {8.5f, "8"}, {9.5f, "10"}, {0.4f, "0"}, {-2.5f, "-2"}, {-3.5f, "-4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        Flow f;
        f.begin();
        f.game->timeLeft = c.left;
        // Called directly, so no frame time is taken off the value just set.
        f.game->UpdateTime();
        EXPECT_EQ(f.text("TimerIcon/Text"), c.shows);
        EXPECT_FLOAT_EQ(f.fill(), c.left / 10);
        EXPECT_EQ(f.game->isGameOver, c.left <= 0);
    }
}

TEST(GameFlow, AClockOfNoSecondsIsEmptyAndOverAtOnce) {
    Flow f;
    // Set before begin(), because the flow takes its starting time from this field when it sets
    // up.
    f.game->time = 0;
    f.begin();
    f.play(1);
    EXPECT_EQ(f.fill(), 0) << "not 0 / 0";
    EXPECT_EQ(f.text("TimerIcon/Text"), "0");
    EXPECT_TRUE(f.game->isGameOver);
}

TEST(GameFlow, TimeRunningOutSoundsOnceAndEndsTheGameOneAndAHalfSecondsLater) {
    Flow f;
    f.begin();
    EXPECT_EQ(f.text("TimerIcon/Text"), "10");
    f.seconds(5);
    EXPECT_EQ(f.text("TimerIcon/Text"), "5");
    // Five of the ten seconds are already played, so about five remain; the tolerance is three
    // frames.
    EXPECT_NEAR(f.untilOver(10), 5, 0.05f) << "the default 10 s";
    EXPECT_EQ(f.played("time_up"), 1);
    EXPECT_EQ(f.timeUpClips(), 1);
    // The checks at 1.4 s and 1.6 s after the end bracket the wait of 1.5 s.
    f.seconds(1.4f);
    EXPECT_FALSE(f.shown("GameOverCanvas"));
    f.seconds(0.2f);
    EXPECT_TRUE(f.shown("GameOverCanvas"));
    EXPECT_EQ(f.played("game_over"), 1);
    f.seconds(3);
    EXPECT_EQ(f.played("time_up"), 1) << "once, though the clock stays at 0";
    EXPECT_EQ(f.timeUpClips(), 1);
    EXPECT_FALSE(f.shown("VictoryCanvas"));
}

TEST(GameFlow, WithoutATimerIconTheClockNeverEndsTheGame) {
    Flow f;
    // Hidden before the set-up. The time still counts down, as the check on timeLeft shows, but
    // neither the sound nor the ending follows.
    f.at("TimerIcon")->SetActive(false);
    f.begin();
    f.seconds(15);
    EXPECT_LT(f.game->timeLeft, 0.05f);
    EXPECT_FALSE(f.game->isGameOver);
    EXPECT_EQ(f.played("time_up"), 0);
}

// Built by hand with only a timer icon, its text and the controller, so it also shows that the
// flow runs without end screens, a cursor or a sound object in the scene.
TEST(GameFlow, TheClockOfTheWordGameWaitsForTimeRunning) {
    TypeRegistry::global().ensure<WaitingFlowProbe>();
    Engine engine{{TIGA_TEST_FIXTURES "/flow", ""}};
    GameObject& root = engine.newScene("CS_Words");
    GameObject& icon = root.AddChild("TimerIcon");
    icon.AddChild("Text").AddComponent<Text>();
    auto& game = root.AddChild("GameController").AddComponent<WaitingFlowProbe>();
    game.time = 3;
    // 300 frames are 5 s, longer than the whole 3 s clock, so a clock that did not wait would have
    // run out.
    for (int i = 0; i < 300; ++i) engine.frame(kFrame);
    EXPECT_EQ(game.timeLeft, 3);
    EXPECT_FALSE(game.isGameOver);
    game.timeRunning = true;
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    EXPECT_NEAR(game.timeLeft, 2, 1e-3);
    EXPECT_EQ(icon.child("Text")->GetComponent<Text>()->text, "2");
}

// With nothing stored the high score counts as 0. The last row shows the strictness: a score of 0
// does not beat that 0, so no key is written. The tie at 450 leaves the same number in the store
// either way.
TEST(GameFlow, TheHighScoreIsStoredOnlyWhenStrictlyBeaten) {
    struct Case {
        float stored;  // < 0: none stored
        float score;
        const char* high;  // the high-score line
        float after;       // in the store
    } cases[] = {
        {-1, 450, "SKOR TERTINGGI 450", 450},  {300, 450, "SKOR TERTINGGI 450", 450}, {450, 450, "SKOR TERTINGGI 450", 450},
        {500, 450, "SKOR TERTINGGI 500", 500}, {-1, 12.5f, "SKOR TERTINGGI 12.5", 12.5f}, {-1, 0, "SKOR TERTINGGI 0", -1},
    };
    for (bool victory : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(victory ? "victory" : "game over") + ", stored " + std::to_string(c.stored) + ", scored " +
                         std::to_string(c.score));
            Flow f;
            // The key is the scene's name followed by HighScore, so each scene keeps its own.
            if (c.stored >= 0) f.engine.prefs().SetFloat("CS_FlowHighScore", c.stored);
            f.begin();
            f.game->score = c.score;
            if (victory)
                f.game->Victory(0);
            else
                f.game->GameOver(0);
            // A wait of 0 still needs a frame to be played before the screen is looked at.
            f.play(1);
            std::string screen = victory ? "VictoryCanvas" : "GameOverCanvas";
            EXPECT_TRUE(f.shown(screen));
            EXPECT_EQ(f.text(screen + "/ScoreTexts/TextScore"), "SKOR " + numberText(c.score));
            EXPECT_EQ(f.text(screen + "/ScoreTexts/TextHighScore"), c.high);
            EXPECT_EQ(f.engine.prefs().HasKey("CS_FlowHighScore"), c.after >= 0);
            // The value is compared only where a key is expected; for the rows with -1 the check
            // above is the whole test.
            if (c.after >= 0) {
                EXPECT_EQ(f.engine.prefs().GetFloat("CS_FlowHighScore"), c.after);
            }
            EXPECT_EQ(f.played(victory ? "victory" : "game_over"), 1);
        }
}

TEST(GameFlow, AnEndScreenLackingTheHighScoreTextShowsAScoreOnlyOnGameOver) {
    for (bool victory : {true, false}) {
        SCOPED_TRACE(victory ? "victory" : "game over");
        Flow f;
        std::string screen = victory ? "VictoryCanvas" : "GameOverCanvas";
        // Removed before begin(), so the flow never sees the text during its set-up.
        f.engine.Destroy(*f.at(screen + "/ScoreTexts/TextHighScore"));
        f.begin();
        f.game->score = 300;
        if (victory)
            f.game->Victory(0);
        else
            f.game->GameOver(0);
        f.play(1);
        EXPECT_TRUE(f.shown(screen));
        // The victory needs both texts for its score; game over writes what it has.
        EXPECT_EQ(f.text(screen + "/ScoreTexts/TextScore"), victory ? "" : "SKOR 300");
        // Game over still stores 300 without the text to show it, while the victory skips storing
        // along with its score text.
        EXPECT_EQ(f.engine.prefs().HasKey("CS_FlowHighScore"), !victory);
        EXPECT_EQ(f.played(victory ? "victory" : "game_over"), 1) << "its sound plays all the same";
    }
}

// The load counts include the one at set-up. If that one succeeded, the end shows it and the count
// stays 1; if it failed, the end tries once more, making 2, and shows nothing.
TEST(GameFlow, WithoutAnEndScreenTheEndOnlyOffersTheAdvert) {
    struct Case {
        bool victory, failLoads;
        int loads, shown;
    } cases[] = {{false, false, 1, 1}, {true, false, 1, 1}, {false, true, 2, 0}, {true, true, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.victory ? "victory" : "game over") + (c.failLoads ? ", no advert loads" : ""));
        Flow f;
        // Set before begin(), so that the load at set-up fails as well.
        f.ads().failLoads = c.failLoads;
        f.game->gameOverCanvas = nullptr;
        f.game->victoryCanvas = nullptr;
        f.begin();
        f.game->score = 300;
        if (c.victory)
            f.game->Victory(1);
        else
            f.game->GameOver(1);
        // 0.9 s and then 1.1 s lie on either side of the 1 s wait passed to the ending.
        f.seconds(0.9f);
        EXPECT_EQ(f.ads().interstitialLoads, 1) << "offered only after the wait";
        f.seconds(0.2f);
        EXPECT_EQ(f.ads().interstitialLoads, c.loads);
        EXPECT_EQ(f.ads().interstitialsShown, c.shown);
        EXPECT_FALSE(f.engine.prefs().HasKey("CS_FlowHighScore"));
        EXPECT_EQ(f.played("victory") + f.played("game_over"), 0);
        EXPECT_EQ(f.text("GameOverCanvas/ScoreTexts/TextScore"), "");
        EXPECT_EQ(f.text("VictoryCanvas/ScoreTexts/TextScore"), "");
    }
}

TEST(GameFlow, ThePauseKeyPausesBehindThePauseScreenAndOnlyItsButtonGoesOn) {
    Flow f;
    f.begin();
    f.events().SetSelectedGameObject(f.at("Right"));
    // A scale other than 1 tells apart two ways of resuming: putting back the old value would
    // leave 0.5, whereas the flow sets 1.
    f.engine.setTimeScale(0.5f);
    f.key("Cancel");
    EXPECT_TRUE(f.game->isPaused);
    EXPECT_TRUE(f.shown("PauseCanvas"));
    // Pausing behind the screen switches off the controller's own object, so it no longer ticks
    // and cannot read the key that would end the pause.
    EXPECT_FALSE(f.at("GameController")->activeSelf());
    EXPECT_EQ(f.engine.time().timeScale, 0);
    EXPECT_EQ(f.game->buttonBeforePause.get(), f.at("Right"));
    float left = f.game->timeLeft;
    // The selection moves during the pause, so finding Right selected afterwards proves it was put
    // back.
    f.events().SetSelectedGameObject(f.at("PauseCanvas/ResumeButton"));
    f.key("Cancel");
    f.seconds(2);
    EXPECT_TRUE(f.game->isPaused) << "the key does nothing while the controller is inactive";
    EXPECT_EQ(f.game->timeLeft, left);
    f.at("PauseCanvas/ResumeButton")->GetComponent<Button>()->Press();
    EXPECT_FALSE(f.game->isPaused);
    EXPECT_FALSE(f.shown("PauseCanvas"));
    EXPECT_TRUE(f.at("GameController")->activeSelf());
    EXPECT_EQ(f.engine.time().timeScale, 1) << "not the 0.5 it had before";
    EXPECT_EQ(f.events().currentSelectedGameObject(), f.at("Right"));
    // One second at a scale of 1 takes a full second off the clock; at 0.5 it would take only
    // half.
    f.seconds(1);
    EXPECT_NEAR(f.game->timeLeft, left - 1, 0.02f);
}

TEST(GameFlow, APauseWithoutTheScreenKeepsTheTickAndThePauseKeyGoesOn) {
    Flow f;
    f.begin();
    f.events().SetSelectedGameObject(nullptr);
    // False leaves the pause screen hidden and the controller active. That is why the key can end
    // this pause, unlike one behind the screen.
    f.game->Pause(false);
    float left = f.game->timeLeft;
    f.seconds(2);
    EXPECT_FALSE(f.shown("PauseCanvas"));
    EXPECT_TRUE(f.at("GameController")->activeSelf());
    EXPECT_EQ(f.game->timeLeft, left) << "the tick runs with a frame time of 0";
    // Selecting something now shows that the remembered empty selection is really put back, not
    // just skipped.
    f.events().SetSelectedGameObject(f.at("Left"));
    f.key("Cancel");
    EXPECT_FALSE(f.game->isPaused);
    EXPECT_EQ(f.engine.time().timeScale, 1);
    EXPECT_EQ(f.events().currentSelectedGameObject(), nullptr) << "what was selected at the pause: nothing";
}

// With no pause screen there is no button to go on with: the pause stays in the frame, and the pause key
// ends it.
TEST(GameFlow, APauseKeyWithoutAPauseScreenPausesAndUnpausesInPlace) {
    Flow f;
    f.game->pauseCanvas = nullptr;
    f.begin();
    f.key("Cancel");
    EXPECT_TRUE(f.game->isPaused);
    EXPECT_EQ(f.engine.time().timeScale, 0);
    EXPECT_TRUE(f.at("GameController")->activeSelf());
    // The same key now takes the other branch: the controller is still active and finds itself
    // paused.
    f.key("Cancel");
    EXPECT_FALSE(f.game->isPaused);
    EXPECT_EQ(f.engine.time().timeScale, 1);
}

// Whichever ending starts first is the game's only one: one screen, one sound, one advert.
TEST(GameFlow, AGameEndsOnceTheWayThatCameFirst) {
    for (bool lostFirst : {true, false}) {
        SCOPED_TRACE(lostFirst ? "game over, then victory" : "victory, then game over");
        Flow f;
        f.begin();
        if (lostFirst) {
            // The game over is due after 1.5 s and the victory after 1 s, so if the second call
            // were not ignored, the victory would come first. Both waits fit into the 2 s played
            // below.
            f.game->GameOver(1.5f);
            f.game->Victory(1);
        } else {
            f.game->Victory(1);
            f.game->GameOver(1.5f);
        }
        f.seconds(2);
        EXPECT_EQ(f.shown("GameOverCanvas"), lostFirst);
        EXPECT_EQ(f.shown("VictoryCanvas"), !lostFirst);
        EXPECT_EQ(f.played("game_over") + f.played("victory"), 1);
        EXPECT_EQ(f.ads().interstitialsShown, 1);
    }
}

// The score of 50 marks the running game: it must survive the confirm key during play and be back
// at 0 once that key reloads the scene after the end.
TEST(GameFlow, AfterTheEndTheConfirmKeyReloadsAndThePauseKeyGoesToTheMenuAlreadyDuringTheWait) {
    struct Case {
        const char* key;
        const char* scene;
    } cases[] = {{"Submit", "CS_Flow"}, {"Cancel", "CS_StartMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Flow f;
        f.begin();
        f.game->score = 50;
        f.key("Submit");
        ASSERT_EQ(f.game->score, 50) << "during play the confirm key reloads nothing";
        // 0.01 s is less than one frame of about 0.0167 s, so the next frame runs the clock out.
        // The key then arrives with nearly all of the 1.5 s wait still ahead.
        f.game->timeLeft = 0.01f;
        f.play(1);
        ASSERT_TRUE(f.game->isGameOver);
        f.key(c.key);
        EXPECT_EQ(f.engine.activeSceneName(), c.scene);
        // Looked up afresh, because the scene that f.game points into has been replaced.
        GameObject* controller = f.at("GameController");
        if (std::string(c.scene) == "CS_Flow") {
            ASSERT_NE(controller, nullptr);
            FlowProbe* fresh = controller->GetComponent<FlowProbe>();
            EXPECT_EQ(fresh->score, 0) << "a new game";
            EXPECT_FALSE(fresh->isGameOver);
        } else {
            EXPECT_EQ(controller, nullptr);
        }
        EXPECT_EQ(f.engine.time().timeScale, 1);
    }
}

// The shipped scenes leave the keys to the screens' buttons: with no button names the flow reads no key,
// not even a button that goes down by an empty name.
TEST(GameFlow, EmptyButtonNamesReadNoKeyInPlayOrAfterTheEnd) {
    Flow f;
    f.begin();
    // Cleared after the set-up, so the flow has to look at the names when it reads the keys, not
    // keep those it began with.
    f.game->pauseButton = "";
    f.game->confirmButton = "";
    for (const char* key : {"", "Cancel", "Submit"}) f.key(key);
    EXPECT_FALSE(f.game->isPaused);
    f.game->timeLeft = 0.01f;
    f.play(1);
    ASSERT_TRUE(f.game->isGameOver);
    for (const char* key : {"", "Cancel", "Submit"}) f.key(key);
    // The confirm key would reload this very scene, so the name only rules out the menu; the flag
    // below rules out a reload.
    EXPECT_EQ(f.engine.activeSceneName(), "CS_Flow");
    EXPECT_TRUE(f.game->isGameOver) << "the same game, not a new one";
}

TEST(GameFlow, AnEndWaitingBehindAPauseGoesOnAfterIt) {
    Flow f;
    f.begin();
    f.game->timeLeft = 0.01f;
    f.play(1);
    ASSERT_TRUE(f.game->isGameOver);
    // Uses up 0.5 s of the 1.5 s wait before the pause.
    f.seconds(0.5f);
    f.game->Pause(true);  // the pause screen's own button, say: the key no longer pauses
    f.seconds(5);
    EXPECT_FALSE(f.shown("GameOverCanvas"));
    f.game->Unpause();
    // The wait stands at 1.4 s after this and at 1.6 s after the next step. Had the pause started
    // it again, the screen would still be hidden then.
    f.seconds(0.9f);
    EXPECT_FALSE(f.shown("GameOverCanvas"));
    f.seconds(0.2f);
    EXPECT_TRUE(f.shown("GameOverCanvas")) << "the second left of the wait, not the whole of it again";
    EXPECT_EQ(f.played("game_over"), 1);
}

TEST(GameFlow, TheCursorFollowsTheSelectionOnDirectionalInputAndPointerInputHidesIt) {
    Flow f;
    f.begin();
    f.events().SetSelectedGameObject(f.at("Right"));
    f.engine.input().setAxis("Horizontal", 1);
    f.play(1);
    // Back to rest, so that only the vertical axis counts as directional input in the later frame.
    f.engine.input().setAxis("Horizontal", 0);
    GameObject* cursor = f.at("Cursor");
    EXPECT_TRUE(cursor->activeSelf());
    // Asked for after the frame, since the directional input may itself have moved the selection
    // away from Right.
    GameObject* selected = f.events().currentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(cursor->worldPosition(), selected->worldPosition());
    // Directional and pointer input in one frame: the pointer wins.
    f.engine.input().setAxis("Vertical", -1);
    f.engine.input().pointerMove({10, 10});
    f.play(1);
    EXPECT_FALSE(cursor->activeSelf());
}

}  // namespace
}  // namespace tiga
