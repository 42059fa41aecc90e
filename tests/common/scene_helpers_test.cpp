// The small scene scripts of the three games: loaders, kept music, the sound button, selection keepers,
// click sounds, the quiz's pause and the back key, each added by the name its scenes give it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/click_sounds.h"
#include "common/music_keeper.h"
#include "common/quiz_pause.h"
#include "common/scene_loader.h"
#include "common/selection_keeper.h"
#include "common/sound_toggle.h"
#include "platform/widgets.h"
#include "tests/common/helpers_rig.h"

namespace tiga {
namespace {

using test::HelpersRig;
using test::makeClip;

// A game controller with a StartGame of its own, as the quiz's has.
class StartCounter : public Component {
    TIGA_COMPONENT(StartCounter)
public:
    // Counts the calls that arrive, so a test can tell one call from none and from a doubled one.
    int starts = 0;
    void StartGame() { ++starts; }
    // Offers StartGame under its name. The loader's test relies on this, since the loader knows
    // nothing of this class and can reach the method only as a named operation.
    static void describe(TypeBuilder<StartCounter>& t) { t.op("StartGame", &StartCounter::StartGame); }
};

// Throws on an unknown name instead of returning null, so callers can chain operation() onto the
// result, and a misspelt type ends the test with that name in the message.
const TypeInfo& typeNamed(std::string_view name) {
    const TypeInfo* type = TypeRegistry::global().find(name);
    if (!type) throw std::runtime_error("no type " + std::string(name));
    return *type;
}

// ---- loaders

// A loader of the given type on its own object, with a load sound, started by one frame.
SceneLoader& startedLoader(HelpersRig& rig, const std::string& type, std::string levelName = "Next") {
    SceneLoader* loader = nullptr;
    // The level name and the sound are set inside the setup callback, before the frame below
    // starts the loader. The returned reference points into an object of the scene, so it must not
    // be used once a scene load has replaced that object.
    rig.make("Loader", "", [&](GameObject& o) {
        loader = &HelpersRig::add<SceneLoader>(o, type);
        loader->levelName = std::move(levelName);
        loader->soundLoad = makeClip("load");
    });
    rig.play(1);
    return *loader;
}

// The three players have different volumes, 0.25, 0.75 and 0.5, so the volume of the recorded
// sound tells which one played it. The last case names a source itself and must hear 0.5, although
// a player tagged "Sound" stands beside it.
TEST(SceneLoader, FindsTheControllerAndTheSoundSourceByTagAtStart) {
    struct Case {
        const char* type;
        const char* sourceTag;  // where the load sound comes from
        bool sourceSet;         // the scene named a source itself
    } cases[] = {
        {"YemoLoadLevel", "Sound", false},
        {"KwilLoadLevel", "Sound", false},
        {"ZuvoLoadLevel", "GameController", false},
        {"YemoLoadLevel", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.sourceSet ? " with a source of its own" : ""));
        HelpersRig rig;
        GameObject& sound = rig.soundSource("SoundPlayer", "Sound", 0.25f);
        GameObject& controller = rig.soundSource("GameController", "GameController", 0.75f);
        GameObject& own = rig.soundSource("OwnPlayer", "", 0.5f);
        SceneLoader* loader = nullptr;
        rig.make("Loader", "", [&](GameObject& o) {
            loader = &HelpersRig::add<SceneLoader>(o, c.type);
            loader->soundLoad = makeClip("load");
            // Set before the first frame, so the search by tag at start meets a source that is
            // already there and must leave it in place.
            if (c.sourceSet) loader->soundSource = &own;
        });
        rig.play(1);
        GameObject* wanted = c.sourceSet ? &own : std::string(c.sourceTag) == "Sound" ? &sound : &controller;
        // The controller is looked up in every case, also when the scene chose the sound source
        // itself.
        EXPECT_EQ(loader->gameController.get(), &controller);
        EXPECT_EQ(loader->soundSource.get(), wanted);
        loader->LoadLevel();
        // Stops the test here if nothing was played, since the next lines index the first record.
        ASSERT_EQ(rig.sound().played.size(), 1u);
        EXPECT_EQ(rig.sound().played[0].clip, "sounds/load");
        EXPECT_FLOAT_EQ(rig.sound().played[0].volume, wanted->GetComponent<AudioSource>()->volume);
    }
}

TEST(SceneLoader, LoadLevelRunsTimeAtOnceAndLoadsAfterTheDelayWithOneSound) {
    struct Case {
        float loadDelay;  // 0: left at its default, 1 s
    } cases[] = {{0}, {0.5f}, {2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadDelay);
        HelpersRig rig;
        rig.soundSource("SoundPlayer", "Sound");
        SceneLoader& loader = startedLoader(rig, "KwilLoadLevel");
        // A case of 0 leaves the field untouched, so the loader's own default is what gets timed
        // against the 1 second below.
        if (c.loadDelay > 0) loader.loadDelay = c.loadDelay;
        float delay = c.loadDelay > 0 ? c.loadDelay : 1;
        rig.engine.setTimeScale(0);  // asked from a paused game
        loader.LoadLevel();
        // No frame has run since the call, so LoadLevel itself must have put the time scale back
        // to 1.
        EXPECT_EQ(rig.engine.time().timeScale, 1);
        EXPECT_EQ(rig.played("load"), 1);
        // The load is caught between two moments. With a delay of 2.5 the scene is still "Menu" at
        // 2.4 seconds and must be "Next" at 2.6.
        rig.seconds(delay - 0.1f);
        EXPECT_EQ(rig.engine.activeSceneName(), "Menu") << "loaded before the delay was over";
        rig.seconds(0.2f);
        EXPECT_EQ(rig.engine.activeSceneName(), "Next");
        // Looks for an object of the new scene as well, because the name alone would not show that
        // its contents were built.
        EXPECT_NE(rig.engine.Find("NextMarker"), nullptr);
        EXPECT_EQ(rig.played("load"), 1);
        EXPECT_TRUE(rig.problems().empty());
    }
}

TEST(SceneLoader, RestartFromAPausedGameReloadsTheSceneASecondLater) {
    HelpersRig rig;
    SceneLoader& loader = startedLoader(rig, "YemoLoadLevel");
    // This object is added by hand and is not part of the scene as loaded. A restart keeps the
    // name "Menu", so only the loss of this object shows that the scene was really built again.
    rig.engine.sceneRoot().AddChild("MadeInPlay");
    rig.engine.setTimeScale(0);
    loader.RestartLevel();
    EXPECT_EQ(rig.engine.time().timeScale, 1) << "time runs again at once";
    rig.seconds(0.9f);
    EXPECT_NE(rig.engine.findByPath("MadeInPlay"), nullptr);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.engine.activeSceneName(), "Menu");
    EXPECT_EQ(rig.engine.findByPath("MadeInPlay"), nullptr) << "the scene was not built again";
    // The scene's own object is back, so the restart rebuilt the scene and did not merely empty
    // it.
    EXPECT_NE(rig.engine.findByPath("Title"), nullptr);
}

TEST(SceneLoader, OpensOnlyWebAndMailAddressesAfterTheDelay) {
    struct Case {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.org/review?id=tiga", true},
        {"http://example.org", true},
        {"mailto:help@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        HelpersRig rig;
        SceneLoader& loader = startedLoader(rig, "YemoLoadLevel");
        loader.urlName = c.address;
        loader.LoadURL();
        // The default delay of 1 second is bracketed: nothing may be open at 0.9 seconds, and the
        // outcome is judged at 1.1.
        rig.seconds(0.9f);
        EXPECT_TRUE(rig.system().opened.empty()) << "opened before the delay";
        rig.seconds(0.2f);
        EXPECT_EQ(rig.system().opened, c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{});
        std::vector<std::string> problems = rig.problems();
        if (c.opens) {
            EXPECT_TRUE(problems.empty());
        } else {
            ASSERT_EQ(problems.size(), 1u);
            // The address is searched for together with its quotes, so the empty address also has
            // something definite to find: two quotes in a row.
            EXPECT_NE(problems[0].find("\"" + std::string(c.address) + "\""), std::string::npos) << problems[0];
            EXPECT_TRUE(rig.engine.log().contains(LogLevel::Warning, "not opened"));
        }
        EXPECT_EQ(rig.engine.activeSceneName(), "Menu");
    }
}

TEST(SceneLoader, EachRequestOpensOnItsOwnAndTheQuizsReviewIsOne) {
    HelpersRig rig;
    // The cast holds because the object was created under the name of this very type. It is needed
    // because Review belongs to the quiz's loader and not to the base class.
    auto& loader = static_cast<ZuvoLoadLevel&>(startedLoader(rig, "ZuvoLoadLevel"));
    loader.urlName = "https://example.org/review";
    loader.LoadURL();
    // Both requests are made before the first delay is over. Two entries must come out, so a
    // second request may neither replace the pending one nor be dropped as a duplicate of the same
    // address.
    loader.Review();
    rig.seconds(1.1f);
    EXPECT_EQ(rig.system().opened, (std::vector<std::string>{"https://example.org/review", "https://example.org/review"}));
}

TEST(SceneLoader, StartGameReachesTheControllersOwnOperationOnly) {
    // Registers the test's own component type with the global registry before an object of it is
    // made.
    TypeRegistry::global().ensure<StartCounter>();
    struct Case {
        const char* name;
        bool controller, counter;
    } cases[] = {
        {"a controller with StartGame", true, true},
        {"a controller without one", true, false},
        {"no controller", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpersRig rig;
        // Stays null in the last two cases. There the test only demands that StartGame passes
        // without a reported problem.
        StartCounter* counter = nullptr;
        if (c.controller)
            rig.make("GameController", "GameController", [&](GameObject& o) {
                if (c.counter) counter = &o.AddComponent<StartCounter>();
            });
        // Made after the controller, because the loader searches for it by tag in its first frame
        // and would otherwise find none.
        SceneLoader& loader = startedLoader(rig, "KwilLoadLevel");
        loader.StartGame();
        rig.play(1);
        if (counter) {
            EXPECT_EQ(counter->starts, 1);
        }
        EXPECT_TRUE(rig.problems().empty());
    }
}

TEST(SceneLoader, OnlyTheQuizsLoaderQuitsAndReviews) {
    HelpersRig rig;
    for (const char* type : {"YemoLoadLevel", "KwilLoadLevel"}) {
        SCOPED_TRACE(type);
        // A null result means the type offers no operation of that name, so a scene's button
        // cannot reach it by name either. LoadURL below is the counterpart that both types do
        // offer.
        EXPECT_EQ(typeNamed(type).operation("ExitGame"), nullptr);
        EXPECT_EQ(typeNamed(type).operation("Review"), nullptr);
        EXPECT_NE(typeNamed(type).operation("LoadURL"), nullptr);
    }
    ASSERT_NE(typeNamed("ZuvoLoadLevel").operation("Review"), nullptr);
    SceneLoader& loader = startedLoader(rig, "ZuvoLoadLevel");
    EXPECT_FALSE(rig.engine.quitRequested());
    // Called by name, as a scene's button would do it. No frame runs before the next check, so
    // quitting, unlike loading a level, has no delay.
    EXPECT_TRUE(loader.Call("ExitGame"));
    EXPECT_TRUE(rig.engine.quitRequested()) << "quits at once";
}

// ---- kept music

// A music object as the games' scenes carry it: the keeper, then a player that starts its looped clip.
GameObject& music(HelpersRig& rig, const std::string& keeper) {
    return rig.make("Music", "Music", [&](GameObject& o) {
        HelpersRig::add(o, keeper);
        auto& audio = o.AddComponent<AudioSource>();
        audio.clip = makeClip("music", 30);
        audio.loop = true;
    });
}

// The first music always has the same keeper type while the newcomer's type changes, so the
// keepers of the three games must recognise one another and not only their own kind.
TEST(MusicKeeper, MusicCarriesOnAcrossLoadsAndANewcomerRemovesItself) {
    for (const char* newcomer : {"YemoGlobalMusic", "KwilGlobalMusic", "ZuvoGlobalMusic"}) {
        SCOPED_TRACE(newcomer);
        HelpersRig rig;
        // A Ref turns false once its object is destroyed, which lets the checks below ask whether
        // the music is still there without touching a dead object.
        Ref<GameObject> first = &music(rig, "YemoGlobalMusic");
        const AudioSource* firstPlayer = first->GetComponent<AudioSource>();
        rig.play(1);
        // The keeper has moved its object under the kept root, outside the scene, and so the load
        // below does not take it along.
        EXPECT_EQ(first->parent(), &rig.engine.keptRoot());

        rig.engine.LoadScene("Menu");
        rig.play(1);
        ASSERT_TRUE(first) << "the music went with the scene";
        Ref<GameObject> second = &music(rig, newcomer);
        // Hiding comes first and removal follows within the next frame. Were the newcomer still
        // active in that frame, its player would start and the count of 1 below would become 2.
        EXPECT_FALSE(second->activeSelf()) << "hidden at once";
        rig.play(1);
        EXPECT_FALSE(second) << "still there after the frame";
        ASSERT_TRUE(first);
        EXPECT_EQ(rig.engine.FindGameObjectsWithTag("Music").size(), 1u);
        EXPECT_EQ(rig.played("music"), 1) << "played again";
        EXPECT_EQ(rig.sound().playing[firstPlayer], "sounds/music");
        // Other players may have been stopped, the newcomer's for instance. Only a stop of the
        // first one would be heard as a break in the music.
        for (auto& stop : rig.sound().stopped) EXPECT_NE(stop.source, firstPlayer) << "the first music was stopped";
    }
}

// The only music of a scene stays beside a plain object that carries the tag.
TEST(MusicKeeper, ATaggedObjectWithoutAKeeperIsPassedOver) {
    HelpersRig rig;
    // Made before the music, so a keeper that took any object with the tag for earlier music would
    // find this one and remove itself.
    rig.make("Speaker", "Music", [](GameObject&) {});
    Ref<GameObject> kept = &music(rig, "KwilGlobalMusic");
    rig.play(1);
    ASSERT_TRUE(kept) << "the scene's only music removed itself";
    EXPECT_EQ(kept->parent(), &rig.engine.keptRoot());
    EXPECT_EQ(rig.played("music"), 1);
}

// ---- the sound button

TEST(SoundToggle, AtCreationShowsAndAppliesTheStoredVolumeOrThePlayers) {
    struct Case {
        const char* type;
        float stored;  // < 0: nothing stored
        float playerVolume;
        float state;
        float alpha;
    } cases[] = {
        {"YemoToggleSound", -1, 1, 1, 1},
        {"KwilToggleSound", -1, 0.6f, 0.6f, 0.5f},
        {"YemoToggleSound", 0, 1, 0, 0.5f},
        {"KwilToggleSound", 1, 0.3f, 1, 1},
        {"ZuvoToggleSound", 0.7f, 1, 0.7f, 0.5f},
        {"ZuvoToggleSound", -1, 0.6f, 0.6f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " stored " + std::to_string(c.stored));
        HelpersRig rig;
        // Stored before the button is made, because the toggle reads the volume at its creation.
        // No frame is played in this test, so all the checks see the work of creation alone.
        if (c.stored >= 0) rig.engine.prefs().SetFloat("SoundVolume", c.stored);
        // The quiz's sound comes from its controller; the other games' from the object tagged "Sound".
        bool quiz = std::string(c.type) == "ZuvoToggleSound";
        GameObject& player = rig.soundSource("Player", quiz ? "GameController" : "Sound", c.playerVolume);
        // Carries the tag that the type under test must ignore. Its volume of 0.2 has to be
        // unchanged at the end.
        GameObject& other = rig.soundSource("Other", quiz ? "Sound" : "GameController", 0.2f);
        SoundToggle* toggle = nullptr;
        Image* image = nullptr;
        rig.make("SoundButton", "", [&](GameObject& o) {
            image = &o.AddComponent<Image>();
            // The alpha of 0.3 is neither of the two expected values. The check can thus tell that
            // red, green and blue come from this colour while alpha is replaced by 1 or 0.5.
            image->materialColor = {0.2f, 0.4f, 0.6f, 0.3f};
            toggle = &HelpersRig::add<SoundToggle>(o, c.type);
        });
        EXPECT_FLOAT_EQ(toggle->currentState, c.state);
        // The default of -1 is no possible volume, so it would expose a missing entry. With
        // nothing stored and a player at 0.6, the toggle must have written 0.6 itself.
        EXPECT_FLOAT_EQ(rig.engine.prefs().GetFloat("SoundVolume", -1), c.state);
        EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, c.alpha}));
        auto* audio = player.GetComponent<AudioSource>();
        EXPECT_FLOAT_EQ(audio->volume, c.state);
        // The recorder is asked too, since a volume changed only on the component would not be
        // heard.
        EXPECT_FLOAT_EQ(rig.sound().volumes[audio], c.state);
        EXPECT_FLOAT_EQ(other.GetComponent<AudioSource>()->volume, 0.2f);
    }
}

TEST(SoundToggle, ToggleGoesOffFromOnAndOnFromAnythingElse) {
    struct Case {
        float stored;  // < 0: nothing stored, the player at 1
        // Only exactly 1 counts as on. From 0.7 the first toggle therefore gives 1 and the second
        // 0, and the 0.7 never returns.
        std::vector<float> afterEachToggle;
    } cases[] = {
        {-1, {0, 1, 0}},
        {0.7f, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        HelpersRig rig;
        if (c.stored >= 0) rig.engine.prefs().SetFloat("SoundVolume", c.stored);
        auto* audio = rig.soundSource("Player", "Sound").GetComponent<AudioSource>();
        SoundToggle* toggle = nullptr;
        Image* image = nullptr;
        rig.make("SoundButton", "", [&](GameObject& o) {
            image = &o.AddComponent<Image>();
            toggle = &HelpersRig::add<SoundToggle>(o, "KwilToggleSound");
        });
        EXPECT_FLOAT_EQ(image->color.a, c.stored < 0 ? 1 : 0.5f) << "half transparent unless exactly on";
        for (float want : c.afterEachToggle) {
            ASSERT_TRUE(toggle->Call("ToggleSound"));
            EXPECT_FLOAT_EQ(toggle->currentState, want);
            EXPECT_FLOAT_EQ(image->color.a, want == 1 ? 1 : 0.5f);
            EXPECT_FLOAT_EQ(audio->volume, want);
            EXPECT_FLOAT_EQ(rig.engine.prefs().GetFloat("SoundVolume", -1), want);
        }
    }
    // The quiz's button offers no operations at all, so there the sound cannot be toggled by name.
    EXPECT_TRUE(typeNamed("ZuvoToggleSound").operations.empty()) << typeNamed("ZuvoToggleSound").operationNames();
    EXPECT_NE(typeNamed("YemoToggleSound").operation("ToggleSound"), nullptr);
}

// Given an off picture, a button whose sound is not exactly on shows it, and its own picture again
// once on; without one the picture never changes (the tint alone tells).
TEST(SoundToggle, TheOffPictureStandsInWhileTheSoundIsNotOn) {
    auto on = std::make_shared<Sprite>();
    auto off = std::make_shared<Sprite>();
    for (bool withOff : {true, false}) {
        SCOPED_TRACE(withOff);
        HelpersRig rig;
        rig.engine.prefs().SetFloat("SoundVolume", 0.7f);
        rig.soundSource("Player", "Sound");
        SoundToggle* toggle = nullptr;
        Image* image = nullptr;
        rig.make("SoundButton", "", [&](GameObject& o) {
            image = &o.AddComponent<Image>();
            image->sprite = on;
            toggle = &HelpersRig::add<SoundToggle>(o, "KwilToggleSound");
            // Set after the toggle is added but still inside the setup callback, early enough for
            // the picture chosen at creation.
            if (withOff) toggle->offSprite = off;
        });
        SpriteRef whileOff = withOff ? SpriteRef(off) : SpriteRef(on);
        EXPECT_EQ(image->sprite, whileOff) << "0.7 is not on";
        // The volume goes from 0.7 to 1 here and to 0 with the next call, so the picture is
        // checked on both sides of the change.
        ASSERT_TRUE(toggle->Call("ToggleSound"));
        EXPECT_EQ(image->sprite, on);
        ASSERT_TRUE(toggle->Call("ToggleSound"));
        EXPECT_EQ(image->sprite, whileOff);
        EXPECT_FLOAT_EQ(image->color.a, 0.5f) << "the tint rule holds beside the picture";
    }
}

// ---- selection keepers

struct SelectionScene {
    HelpersRig rig;
    EventSystem* events = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;

    SelectionScene() {
        rig.make("EventSystem", "", [&](GameObject& o) { events = &o.AddComponent<EventSystem>(); });
        a = &rig.make("A", "", [](GameObject& o) { o.AddComponent<Button>(); });
        b = &rig.make("B", "", [](GameObject& o) { o.AddComponent<Button>(); });
        // One frame starts the event system and both buttons before a test adds a keeper, which
        // needs a current selection to remember.
        rig.play(1);
    }
    SelectionKeeper& keeper(const std::string& type, GameObject* selects, bool force = false) {
        SelectionKeeper* k = nullptr;
        rig.make("Panel", "", [&](GameObject& o) {
            k = &HelpersRig::add<SelectionKeeper>(o, type);
            // Both fields are filled before the panel is shown, because the keeper selects its
            // button at that moment and no frame is needed for it.
            k->selectedButton = selects;
            k->forceSelect = force;
        });
        return *k;
    }
};

TEST(SelectionKeeper, SelectsItsButtonWhenShownAndGivesBackTheOneBefore) {
    for (const char* type : {"YemoSelectButton", "KwilSelectButton", "ZuvoSelectButton"}) {
        SCOPED_TRACE(type);
        SelectionScene s;
        // Selected before the keeper exists, so this is the button it must remember and later give
        // back.
        s.events->SetSelectedGameObject(s.a);
        SelectionKeeper& keeper = s.keeper(type, s.b);
        EXPECT_EQ(s.events->currentSelectedGameObject(), s.b);
        EXPECT_EQ(keeper.previousButton.get(), s.a);
        ASSERT_TRUE(keeper.Call("RevertSelection"));
        EXPECT_EQ(s.events->currentSelectedGameObject(), s.a);
    }
    SelectionScene s;
    s.events->SetSelectedGameObject(s.a);
    s.keeper("KwilSelectButton", nullptr);
    EXPECT_EQ(s.events->currentSelectedGameObject(), s.a) << "a keeper without a button leaves the selection";
}

TEST(SelectionKeeper, ForcedSelectionFillsAnEmptySelectionEveryFrame) {
    SelectionScene s;
    SelectionKeeper& keeper = s.keeper("ZuvoSelectButton", s.b, true);
    for (int frame = 0; frame < 3; ++frame) {
        // Emptied before each frame, so a keeper that filled the selection only once would fail in
        // the second round.
        s.events->SetSelectedGameObject(nullptr);
        s.rig.play(1);
        EXPECT_EQ(s.events->currentSelectedGameObject(), s.b);
    }
    s.events->SetSelectedGameObject(s.a);
    s.rig.play(2);
    EXPECT_EQ(s.events->currentSelectedGameObject(), s.a) << "a selection there is left alone";

    // Forcing is still switched on, but there is no button left to select. The selection must stay
    // empty and no problem may be reported.
    keeper.selectedButton = nullptr;
    s.events->SetSelectedGameObject(nullptr);
    s.rig.play(2);
    EXPECT_EQ(s.events->currentSelectedGameObject(), nullptr);
    EXPECT_TRUE(s.rig.problems().empty());
}

// ---- click sounds

TEST(ClickSounds, TheWordGamesPlaysOnEachPressAndOnEachShowWhenAsked) {
    for (bool onShow : {false, true}) {
        SCOPED_TRACE(onShow ? "plays when shown" : "plays on press only");
        HelpersRig rig;
        rig.soundSource("SoundPlayer", "Sound", 0.4f);
        Button* button = nullptr;
        GameObject& o = rig.make("Letter", "", [&](GameObject& o) {
            button = &o.AddComponent<Button>();
            auto& click = o.AddComponent<KwilPlaySound>();
            click.sound = makeClip("click");
            click.playOnStart = onShow;
        });
        rig.play(1);
        int shown = onShow ? 1 : 0;
        EXPECT_EQ(rig.played("click"), shown);
        button->Press();
        button->Press();
        EXPECT_EQ(rig.played("click"), shown + 2);
        // Hiding and showing again counts as a new show. With playOnStart the total is two shows
        // and two presses, 4 in all; without it the total stays at the 2 presses.
        o.SetActive(false);
        o.SetActive(true);
        EXPECT_EQ(rig.played("click"), 2 * shown + 2);
        EXPECT_FLOAT_EQ(rig.sound().played.back().volume, 0.4f) << "not played on the object tagged Sound";
    }
}

TEST(ClickSounds, TheQuizsPlaysOnceAtStartAtAPitchLeftOnTheSource) {
    struct Case {
        // The second case has equal ends, 1.5 and 1.5, which leaves a single possible pitch. The
        // first can only be checked against the bounds 0.9 and 1.1.
        bool set;  // false: the default range
        Vec2 range;
    } cases[] = {{false, {0.9f, 1.1f}}, {true, {1.5f, 1.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set ? "a range of its own" : "the default range");
        HelpersRig rig;
        auto* source = rig.soundSource("GameController", "GameController").GetComponent<AudioSource>();
        rig.make("Click", "", [&](GameObject& o) {
            auto& click = o.AddComponent<ZuvoPlaySound>();
            click.sound = makeClip("click");
            if (c.set) click.pitchRange = c.range;
        });
        // Three frames, so a sound repeated in each frame would be counted more than once.
        rig.play(3);
        ASSERT_EQ(rig.played("click"), 1);
        float pitch = rig.sound().played[0].pitch;
        EXPECT_GE(pitch, c.range.x);
        EXPECT_LE(pitch, c.range.y);
        // The pitch is not put back after the click, so whatever this source plays later starts
        // from it.
        EXPECT_EQ(source->pitch, pitch);
    }
    EXPECT_EQ(typeNamed("ZuvoPlaySound").operation("PlaySound"), nullptr);
}

// ---- the quiz's pause and the back key

TEST(QuizPause, StopsTimeAtStartAndResumesWhatTheLastPauseStopped) {
    struct Case {
        const char* name;
        bool pauseOnStart;
        // Each pause remembers the time scale it finds. In the last case the second pause finds 0,
        // so the single resume restores 0 and the game stays stopped.
        std::vector<const char*> calls;
        float timeScale;
    } cases[] = {
        {"at start", true, {}, 0},
        {"not at start", false, {}, 1},
        {"pause, resume", false, {"Pause", "Resume"}, 1},
        {"pause, pause, resume", false, {"Pause", "Pause", "Resume"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpersRig rig;
        ZuvoPause* pause = nullptr;
        rig.make("Pause", "", [&](GameObject& o) {
            pause = &HelpersRig::add<ZuvoPause>(o, "ZuvoPause");
            pause->pauseOnStart = c.pauseOnStart;
        });
        rig.play(1);
        // Call answers false for a name the component does not offer, so a misspelt operation ends
        // the case here.
        for (const char* call : c.calls) ASSERT_TRUE(pause->Call(call));
        EXPECT_EQ(rig.engine.time().timeScale, c.timeScale);
    }
}

TEST(QuizPause, TheBackKeyQuitsWhenLetGo) {
    HelpersRig rig;
    rig.make("Back", "", [](GameObject& o) { HelpersRig::add(o, "HandlingBack"); });
    rig.play(1);
    rig.engine.input().pressKey("Escape");
    // The frame lets the game see the key held down, which must not quit yet. Only the release,
    // seen in the following frame, does.
    rig.play(1);
    EXPECT_FALSE(rig.engine.quitRequested());
    rig.engine.input().releaseKey("Escape");
    rig.play(1);
    EXPECT_TRUE(rig.engine.quitRequested());
}

}  // namespace
}  // namespace tiga
