// The desktop's own adverts: loads that take their time or fail, an interstitial that covers the game
// and takes its input until its close button works, what is drawn, and the settings file.
#include "platform/house_ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace tiga {
namespace {

constexpr float kFrame = 1.0f / 60;

// The tests step the clock by these numbers: loads end after 1.5 seconds and the close button
// works after 2. A change here must be matched by the steps in the tests. Without adverts both
// lists stay empty, which makes a load fail even when failLoads is off.
HouseAdsSettings settings(bool failLoads = false, bool adverts = true) {
    HouseAdsSettings s;
    s.loadSeconds = 1.5f;
    s.closeAfterSeconds = 2;
    s.bannerHeight = 90;
    s.failLoads = failLoads;
    if (adverts) {
        s.banners.push_back({nullptr, "", "Try the word game", {0.9f, 0.3f, 0.1f, 1}, ""});
        s.interstitials.push_back({nullptr, "Pairs", "Match them all", {0.2f, 0.6f, 0.3f, 1}, ""});
    }
    return s;
}

// One per test or table row: the service on the reference canvas, the input it is handed, and a
// banner and an interstitial asked for.
struct Desk {
    HouseAds ads;
    // Handed to the service at each update, which may take events out of it. What a test reads
    // from it afterwards is what the game would hear.
    Input input;
    AdHandle banner = 0, interstitial = 0;
    int bannerFailures = 0;

    explicit Desk(HouseAdsSettings s = settings()) : ads(std::move(s), kCanvasSize) {}
    void update(double seconds) { ads.update(seconds, input); }
    // Asks only: nothing has loaded when this returns, and the loads move on with update(). The
    // handles are kept so that a test can show or destroy the advert later.
    void askForBoth() {
        banner = ads.CreateBanner("banner", ads.adaptiveBannerSize());
        // The callback holds this object's address, so a Desk must stay where it was built and not
        // be copied or moved once it has asked.
        ads.onBannerFailedToLoad(banner, [this] { ++bannerFailures; });
        ads.LoadBanner(banner, {});
        interstitial = ads.CreateInterstitial("interstitial");
        ads.LoadInterstitial(interstitial, {});
    }
    // Both loaded, the interstitial on screen.
    void covered() {
        // The step of 1.5 seconds is the whole load time, so the interstitial is ready when it is
        // asked to show. Whether it then covers is left to the caller to check, as an advert for
        // the game being played is not shown.
        askForBoth();
        update(1.5);
        ads.ShowInterstitial(interstitial);
    }
    // Press and release both come before the one update, so the service meets a whole tap within a
    // single frame.
    void tap(Vec2 at) {
        input.pointerPress(at);
        input.pointerRelease(at);
        update(kFrame);
    }
    // Draws into a list of its own, so the count is of the adverts' items alone and can be
    // compared before and after a step.
    size_t drawn() const {
        DrawList list;
        ads.draw(list);
        return list.size();
    }
};

TEST(HouseAds, LoadsEndAfterTheirTimeAsTheSettingsSay) {
    using S = AdService::State;
    struct Case {
        const char* name;
        bool failLoads, adverts;
        S banner, interstitial;
    } cases[] = {
        {"loaded", false, true, S::Shown, S::Loaded},
        {"made to fail", true, true, S::Failed, S::Failed},
        {"nothing to show", false, false, S::Failed, S::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desk desk(settings(c.failLoads, c.adverts));
        desk.askForBoth();
        // The steps add up to 1.0, 1.25 and then 1.5 seconds. All three are exact in binary, so
        // the last lands right on the load time with no rounding to tip the comparison.
        desk.update(1.0);
        desk.update(0.25);
        EXPECT_EQ(desk.ads.bannerState(), S::Loading) << "ended before its time";
        EXPECT_EQ(desk.ads.interstitialState(), S::Loading);
        EXPECT_EQ(desk.drawn(), 0u);
        desk.update(0.25);
        EXPECT_EQ(desk.ads.bannerState(), c.banner);
        EXPECT_EQ(desk.ads.interstitialState(), c.interstitial);
        EXPECT_EQ(desk.ads.IsInterstitialLoaded(desk.interstitial), c.interstitial == S::Loaded);
        EXPECT_EQ(desk.drawn() > 0, c.banner == S::Shown) << "a banner is drawn only once it has loaded";
        // The state changes in the update that ends the load, but the callback runs in the next
        // one. Code that counts on the callback must allow for that frame between them.
        EXPECT_EQ(desk.bannerFailures, 0) << "a failure is told at the next update, not in this one";
        desk.update(kFrame);
        // Counted exactly, so a failure told twice would be caught as well as one never told.
        EXPECT_EQ(desk.bannerFailures, c.banner == S::Failed ? 1 : 0);
    }
}

TEST(HouseAds, ACoveringInterstitialTakesTheFramesInput) {
    // The same presses are played with and without a covering advert. The second case shows that a
    // banner alone leaves the input as it was.
    for (bool covering : {false, true}) {
        SCOPED_TRACE(covering ? "covered" : "banner only");
        Desk desk;
        desk.askForBoth();
        desk.update(1.5);
        if (covering) desk.ads.ShowInterstitial(desk.interstitial);
        EXPECT_EQ(desk.ads.covering(), covering);
        // The pointer stays down over an update and is released before the next, so the press and
        // the release are each checked in their own frame.
        desk.input.pointerPress({300, 300});
        desk.input.pressKey("A");
        desk.update(kFrame);
        EXPECT_EQ(desk.input.GetMouseButtonDown(0), !covering);
        EXPECT_EQ(desk.input.GetKeyDown("A"), !covering);
        desk.input.pointerRelease({300, 300});
        desk.update(kFrame);
        EXPECT_EQ(desk.input.GetMouseButtonUp(0), !covering);
        EXPECT_EQ(desk.input.pointerReleasedThisFrame(), !covering);
    }
}

TEST(HouseAds, ADestroyedInterstitialCoversNothing) {
    Desk desk;
    desk.askForBoth();
    desk.update(1.5);
    desk.ads.ShowInterstitial(desk.interstitial);
    // Destroyed while it is on screen. It must stop covering at once, with no update in between,
    // or the game would stay deaf to an advert that is gone.
    desk.ads.DestroyInterstitial(desk.interstitial);
    EXPECT_FALSE(desk.ads.covering());
    desk.input.pointerPress({300, 300});
    desk.update(kFrame);
    EXPECT_TRUE(desk.input.GetMouseButtonDown(0)) << "the game hears its input again";
}

TEST(HouseAds, TheCloseButtonWorksOnlyAfterTheWait) {
    struct Case {
        const char* name;
        // The settings ask for 2 seconds, so 1.0 is half way and 2.0 is right at the limit, which
        // already counts as long enough.
        double wait;       // after the interstitial is shown
        Vec2 offset;       // of the tap from the close button's centre
        bool key = false;  // the back key in place of a tap
        bool closes;
    } cases[] = {
        {"a tap before the wait", 1.0, {0, 0}, false, false},
        {"a tap after it", 2.0, {0, 0}, false, true},
        {"a tap at the button's edge", 2.0, {HouseAds::closeButtonSize / 2 - 1, 0}, false, true},
        {"a tap beside the button", 2.0, {-HouseAds::closeButtonSize, 0}, false, false},
        {"the back key after the wait", 2.0, {0, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desk desk;
        desk.covered();
        desk.update(c.wait);
        // The wait only makes the button work. The advert does not go away by itself when the time
        // is up.
        ASSERT_TRUE(desk.ads.covering());
        if (c.key) {
            // Pressed and released before one update, as tap() does with the pointer, so both ways
            // of closing are tried under the same timing.
            desk.input.pressKey("Escape");
            desk.input.releaseKey("Escape");
            desk.update(kFrame);
        } else {
            // The button reaches half its size from its centre. The edge row lands one unit inside
            // that, and the row beside it lands a full size away, half a button past the edge.
            desk.tap(desk.ads.closeButtonCentre() + c.offset);
        }
        EXPECT_EQ(desk.ads.covering(), !c.closes);
        // Checked in the closing rows too: the advert no longer covers after this update, yet the
        // tap that closed it is still withheld for the frame.
        EXPECT_FALSE(desk.input.pointerReleasedThisFrame()) << "the closing press reached the game";
        if (c.closes) {
            // A fresh key in the frame after the close, to show that the withholding ends with the
            // closing frame.
            desk.input.pressKey("A");
            desk.update(kFrame);
            EXPECT_TRUE(desk.input.GetKeyDown("A")) << "the game still hears nothing once the advert is closed";
        }
    }
}

TEST(HouseAds, DrawsTheBannerOnItsOwnStripAndTheCardOnlyWhileItCovers) {
    Desk desk;
    EXPECT_EQ(desk.drawn(), 0u);
    desk.askForBoth();
    desk.update(1.5);
    DrawList list;
    desk.ads.draw(list);
    ASSERT_GT(list.size(), 0u);
    // The strip is the full canvas width by the bannerHeight of the settings, 90 here.
    EXPECT_EQ(list.banner, (Vec2{kCanvasSize.x, 90})) << "the player is told how large a strip it needs";
    // The count with the banner alone. Later counts are held against it to tell whether the card
    // has added items.
    size_t banner = list.size();
    // Every corner must lie from 0 to 90 upwards and from 0 to the canvas width across, in the
    // banner's own space, so no part of it can fall on the scene.
    for (const DrawItem& item : list)
        for (Vec2 corner : item.corners) {
            EXPECT_EQ(item.space, DrawSpace::Banner) << item.text;
            EXPECT_GE(corner.y, 0) << item.text;
            EXPECT_LE(corner.y, 90) << item.text;
            EXPECT_GE(corner.x, 0) << item.text;
            EXPECT_LE(corner.x, kCanvasSize.x) << item.text;
        }
    EXPECT_EQ(desk.drawn(), banner) << "the interstitial is drawn before it is shown";
    desk.ads.ShowInterstitial(desk.interstitial);
    EXPECT_GT(desk.drawn(), banner);
    // The close button needs its 2 seconds first, or the tap would do nothing and the card would
    // still be drawn.
    desk.update(2.0);
    desk.tap(desk.ads.closeButtonCentre());
    ASSERT_FALSE(desk.ads.covering());
    EXPECT_EQ(desk.drawn(), banner);
}

// Three banners and three interstitials, each promoting a game, and the scenes of two of them.
HouseAdsSettings gameAdverts() {
    // Keeps the times of the usual settings and replaces only the adverts. Their order, pairs,
    // words, quiz, is the order in which they take turns, and the tests count on it.
    HouseAdsSettings s = settings();
    s.banners.clear();
    s.interstitials.clear();
    for (const char* game : {"pairs", "words", "quiz"}) {
        s.banners.push_back({nullptr, "", std::string("Banner ") + game, {0.9f, 0.3f, 0.1f, 1}, game});
        s.interstitials.push_back({nullptr, game, std::string("Card ") + game, {0.2f, 0.6f, 0.3f, 1}, game});
    }
    // Pairs is left out on purpose of this list: with no scenes named for it, its adverts may show
    // over any scene. The quiz needs several names because a name matches only itself or itself
    // with a number, so "CS_Game" does not take in "CS_GameH".
    s.games.push_back({"quiz", {"CS_Quiz", "CS_Game", "CS_GameH", "CS_GameVertical"}});
    s.games.push_back({"words", {"CS_GameWord"}});
    return s;
}

TEST(HouseAds, AScenesGameIsItsNameOrANumberedLevelOfIt) {
    struct Case {
        const char* scene;
        const char* series;
        bool of;
    } cases[] = {
        {"CS_GameWord", "CS_GameWord", true},  {"CS_GameWord10", "CS_GameWord", true},
        {"CS_Game3", "CS_Game", true},         {"CS_GameWord", "CS_Game", false},
        {"CS_GameH2", "CS_Game", false},       {"CS_GameVertical", "CS_GameVertical", true},
        {"CS_Words", "CS_GameWord", false},    {"CS_Game", "", false},
    };
    // What follows the series name must be nothing or a number. "CS_Game3" leaves "3" and belongs
    // to "CS_Game"; "CS_GameWord" leaves "Word" and "CS_GameH2" leaves "H2", so neither does.
    for (const Case& c : cases) EXPECT_EQ(sceneOfSeries(c.scene, c.series), c.of) << c.scene << " of " << c.series;
}

TEST(HouseAds, TheBannerTakesTurnsAtEachSceneAndEveryHalfMinuteNeverOverItsOwnGame) {
    Engine engine{{TIGA_TEST_CONTENT, ""}};
    engine.newScene("CS_StartMenu");
    HouseAds ads(gameAdverts(), kCanvasSize);
    // From here the service knows which scene is active, which it needs both to turn the banner at
    // a scene load and to pass over the game being played.
    ads.follow(engine);
    Input input;
    ads.LoadBanner(ads.CreateBanner("banner", ads.adaptiveBannerSize()), {});
    // Moves the time on, then names the game of the banner now up. The advert is an index into the
    // settings' banners and is unset when none is up.
    auto shown = [&](double seconds) {
        ads.update(seconds, input);
        return ads.bannerAdvert() ? ads.settings().banners[*ads.bannerAdvert()].game : std::string("none");
    };
    EXPECT_EQ(shown(1.5), "pairs");
    EXPECT_EQ(shown(20), "pairs") << "turned before its time";
    // The turn is counted from when the banner came up: 20 seconds leave it, and 10 more make the
    // 30 that bring the next.
    EXPECT_EQ(shown(10), "words") << "every half minute";
    // This scene is in neither game's list, so nothing is passed over and the turn goes from words
    // to the next, quiz.
    engine.newScene("CS_Pairs");
    EXPECT_EQ(shown(kFrame), "quiz") << "at a scene load";
    engine.newScene("CS_GameWord2");
    EXPECT_EQ(shown(kFrame), "pairs");
    // After pairs the turn would be words, but "CS_GameWord2" is a level of that game, so it is
    // passed over and quiz comes up.
    EXPECT_EQ(shown(30), "quiz") << "words is played here: the next banner takes its turn";
    engine.newScene("CS_Game4");
    EXPECT_EQ(shown(kFrame), "pairs") << "nor the quiz's over a quiz";
    EXPECT_TRUE(engine.log().contains(LogLevel::Info, "the banner advert reads \"Banner words\""));
}

TEST(HouseAds, AnInterstitialNeverPromotesTheGameJustPlayed) {
    struct Case {
        const char* scene;
        const char* first;  // the card whose turn it is
        bool onlyQuiz;      // the quiz's card is the only one
        const char* shown;  // the card's title; none: not shown at all
    } cases[] = {
        {"CS_Game1", "quiz", false, "pairs"},
        {"CS_GameWord", "words", false, "quiz"},
        {"CS_GameTextText", "pairs", false, "pairs"},  // no scenes are named for pairs: its card shows anywhere
        {"CS_GameH1", "quiz", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Engine engine{{TIGA_TEST_CONTENT, ""}};
        engine.newScene(c.scene);
        HouseAdsSettings s = gameAdverts();
        auto& cards = s.interstitials;
        // Brings the wanted card to the front and keeps the circle's order. With quiz first the
        // cards run quiz, pairs, words, so over a quiz scene the next one allowed is pairs; with
        // words first it is quiz.
        std::rotate(cards.begin(), std::find_if(cards.begin(), cards.end(), [&](auto& a) { return a.game == c.first; }),
                    cards.end());
        // Must come after the rotation, which has put the quiz's card in the one place that is
        // kept.
        if (c.onlyQuiz) cards.resize(1);
        Desk desk(s);
        desk.ads.follow(engine);
        // Asks for the card to be shown in every row. In the last one the only card is for the
        // game being played, so the request is turned down and nothing covers.
        desk.covered();
        EXPECT_EQ(desk.ads.covering(), c.shown != nullptr);
        DrawList list;
        desk.ads.draw(list);
        // The title is tested for null first, because comparing a string with a null pointer is
        // undefined.
        bool titled = std::any_of(list.begin(), list.end(), [&](const DrawItem& i) { return c.shown && i.text == c.shown; });
        EXPECT_EQ(titled, c.shown != nullptr);
        if (!c.shown) {
            desk.input.pressKey("A");
            desk.update(kFrame);
            EXPECT_TRUE(desk.input.GetKeyDown("A")) << "the game waits for a card that never shows";
        }
    }
}

TEST(HouseAds, TheSettingsFileIsReadWithItsProblemsNamed) {
    struct Case {
        const char* folder;
        const char* problem;  // a part of the one problem; none: no problem
        size_t banners;
        float loadSeconds, bannerHeight;
    } cases[] = {
        {"/shell/ads_good", nullptr, 1, 0.25f, 120},
        {"/shell/ads_bad", "ads/house.json:3:47: error: banners[0].color: ", 0, 1.5f, 90},
        {"/shell", nullptr, 0, 1.5f, 90},
        {"/shell/ads_games", nullptr, 1, 1.5f, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string folder = TIGA_TEST_FIXTURES + std::string(c.folder);
        Resources resources(folder);
        std::vector<std::string> problems;
        HouseAdsSettings read = readHouseAds(resources, problems);
        if (c.problem) {
            // Stops the test here if the count is wrong, since the next line reads the first
            // problem.
            ASSERT_EQ(problems.size(), 1u);
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the problem begins with the file, line, column and field.
            EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        } else {
            // The message is put together only when the check fails, so front() is not called on
            // an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
        EXPECT_EQ(read.banners.size(), c.banners);
        EXPECT_FLOAT_EQ(read.loadSeconds, c.loadSeconds);
        EXPECT_FLOAT_EQ(read.bannerHeight, c.bannerHeight);
        if (c.banners) {
            EXPECT_EQ(read.banners[0].text, "Try the word game");
            EXPECT_EQ(read.banners[0].color, (Color{0.9f, 0.3f, 0.1f, 1}));
            ASSERT_EQ(read.interstitials.size(), 1u);
            EXPECT_EQ(read.interstitials[0].title, "Pairs");
        }
        if (c.banners && read.games.empty()) {  // the file's old form: no games, adverts shown anywhere
            EXPECT_FLOAT_EQ(read.closeAfterSeconds, 3);
            EXPECT_EQ(read.banners[0].game, "");
        } else if (c.banners) {
            EXPECT_FLOAT_EQ(read.turnSeconds, 10);
            EXPECT_EQ(read.banners[0].game, "words");
            // A numbered level counts as the game, by the same rule as sceneOfSeries.
            EXPECT_TRUE(read.promotesGameOf(read.banners[0], "CS_GameWord3"));
            EXPECT_TRUE(read.promotesGameOf(read.interstitials[0], "CS_Pairs"));
            EXPECT_FALSE(read.promotesGameOf(read.interstitials[0], "CS_GameWord"));
        }

        // The same folder goes through an engine this time, to show that the installed service
        // uses the values just read and that a problem ends up in the log as a warning.
        Engine engine{{folder, ""}};
        installHouseAds(engine);
        // The height comes from the file where it gives one, 120 in the first row. The bad file
        // falls back to 90, so a faulty file still leaves a service that can be used.
        EXPECT_EQ(engine.services().ads->adaptiveBannerSize(), (AdSize{kCanvasSize.x, c.bannerHeight}));
        EXPECT_EQ(engine.log().contains(LogLevel::Warning, "ads/house.json"), c.problem != nullptr);
    }
}

}  // namespace
}  // namespace tiga
