// What every game builds on: the high score, the interstitial protocol and the scene steps.
#include <gtest/gtest.h>

#include "common/high_score.h"
#include "common/interstitial.h"
#include "common/scene_steps.h"
#include "platform/engine.h"
#include "platform/headless/recorders.h"
#include "platform/widgets.h"

namespace tiga {
namespace {

// An engine with a new scene of the given name, which matters because the high score's key is
// built from it. The cast in ads() is unchecked and relies on the engine running with the scripted
// ad service.
struct Rig {
    Engine engine{{TIGA_TEST_FIXTURES "/engine", ""}};
    explicit Rig(std::string scene = "CS_GameWord2") { engine.newScene(std::move(scene)); }
    ScriptedAds& ads() { return static_cast<ScriptedAds&>(*engine.services().ads); }
};

// `high` is passed by reference and must follow the stored value: 300 beaten by 450 leaves both at
// 450. With none stored the high score reads as 0, so a score of 0 does not beat it and the key
// must stay absent.
TEST(HighScore, IsKeptUnderTheScenesNameAndStoredOnlyWhenStrictlyBeaten) {
    struct Case {
        const char* name;
        float stored;  // < 0: none stored
        float score;
        bool stores;
        float after;
    } cases[] = {
        {"none stored, a score", -1, 120, true, 120},
        {"none stored, nothing scored", -1, 0, false, 0},
        {"beaten", 300, 450, true, 450},
        {"equalled", 450, 450, false, 450},
        {"not reached", 500, 450, false, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        EXPECT_EQ(highScoreKey(rig.engine), "CS_GameWord2HighScore");
        if (c.stored >= 0) rig.engine.prefs().SetFloat("CS_GameWord2HighScore", c.stored);
        float high = readHighScore(rig.engine);
        EXPECT_EQ(high, c.stored < 0 ? 0 : c.stored);
        EXPECT_EQ(storeHighScore(rig.engine, high, c.score), c.stores);
        EXPECT_EQ(high, c.after);
        EXPECT_EQ(rig.engine.prefs().HasKey("CS_GameWord2HighScore"), c.stored >= 0 || c.stores);
        EXPECT_EQ(rig.engine.prefs().GetFloat("CS_GameWord2HighScore"), c.after);
    }
}

// The load starts in prepare(), so failLoads has to be set before it. A loaded ad that may not be
// shown stays loaded for a later offer. After a failed load offer() shows nothing and asks again,
// which makes two loads: one from prepare(), one from offer().
TEST(Interstitial, IsPreparedWithTheGamesRequestAndShownOnlyOnceLoaded) {
    struct Case {
        const char* name;
        bool failLoads, mayShow;
        AdService::State after;
        int loads, shown;
    } cases[] = {
        {"loaded and allowed", false, true, AdService::State::Shown, 1, 1},
        {"loaded, not allowed", false, false, AdService::State::Loaded, 1, 0},
        {"not loaded: asked again", true, true, AdService::State::Failed, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.ads().failLoads = c.failLoads;
        Interstitial ad;
        ad.prepare(rig.engine.services().ads.get(), "pairs-interstitial");
        EXPECT_EQ(rig.ads().interstitialUnit, "pairs-interstitial");
        EXPECT_EQ(rig.ads().lastRequest.extras.at("max_ad_content_rating"), "T");
        ad.offer(c.mayShow);
        EXPECT_EQ(rig.ads().interstitialState(), c.after);
        EXPECT_EQ(rig.ads().interstitialLoads, c.loads);
        EXPECT_EQ(rig.ads().interstitialsShown, c.shown);
    }
    Interstitial none;
    none.prepare(nullptr, "quiz-interstitial");
    none.offer();
    EXPECT_FALSE(none.loaded()) << "without an advertising service nothing happens";
}

TEST(SceneSteps, SkipWhatIsAbsentAndActOnWhatIsThere) {
    Rig rig;
    GameObject& root = rig.engine.sceneRoot();
    // Absent objects, widgets and clips: each step does nothing.
    showText(nullptr, "x");
    setShown(nullptr, true);
    setInteractable(nullptr, false);
    playClip(nullptr, &root);
    playSound(nullptr, nullptr);
    select(nullptr, &root);
    // An object that exists but has no text, button or audio player: the steps must look for the
    // component they need and pass when it is missing.
    GameObject& bare = root.AddChild("Bare");
    showText(&bare, "x");
    setInteractable(&bare, false);
    playSound(&bare, AudioClipRef{});

    GameObject& label = root.AddChild("Label");
    Text& text = label.AddComponent<Text>();
    Button& button = label.AddComponent<Button>();
    showText(&label, "SKOR 40");
    setInteractable(&label, false);
    setShown(&label, false);
    EXPECT_EQ(text.text, "SKOR 40");
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(label.activeSelf());

    // The empty string must not reach the speech service: the list compared below holds "apple"
    // alone.
    speak(rig.engine, "");
    speak(rig.engine, "apple");
    EXPECT_EQ(static_cast<RecordedSpeech&>(*rig.engine.services().speech).spoken, std::vector<std::string>{"apple"});
}

// The player starts without clips, so playClip has to register this one under "PanelShow" before
// it can start it. GetClip returning the same pointer shows that the clip was not copied.
TEST(SceneSteps, AClipThePlayerLacksIsAddedUnderItsOwnNameAndPlayed) {
    Rig rig;
    GameObject& panel = rig.engine.sceneRoot().AddChild("Panel");
    Animation& player = panel.AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "PanelShow";
    clip->length = 0.5f;
    playClip(clip, &panel);
    EXPECT_EQ(player.GetClip("PanelShow"), clip);
    EXPECT_TRUE(player.IsPlaying("PanelShow"));
}

}  // namespace
}  // namespace tiga
