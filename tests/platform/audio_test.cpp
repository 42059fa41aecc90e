// Tests for audio players and the headless recorders: what reaches the sound output and when, and the
// advert states a game walks through.
#include "platform/audio_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"
#include "platform/headless/recorders.h"

namespace tiga {
namespace {

// Plays clips through AudioSource components in a running engine and reads back what the headless
// sound recorder noted, then drives ScriptedAds by hand through its states. The audio tests share
// one scene: player() adds a source, run() or engine.frame() moves time on, and the recorder's
// lists tell what was started, stopped or changed in volume. The advert tests need no engine; they
// set the failLoads and holdLoads switches before the calls that these are to affect.
AudioClipRef makeClip(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = "sounds/" + name;
    clip->length = length;
    return clip;
}

struct Audio : ::testing::Test {
    Engine engine{{TIGA_TEST_CONTENT, ""}};
    GameObject& root = engine.newScene("Test");
    // The cast is to a reference, so an engine with any other sound output throws std::bad_cast
    // here instead of giving the tests a null recorder.
    RecordedSound& sound = dynamic_cast<RecordedSound&>(*engine.services().sound);
    AudioClipRef click = makeClip("click", 0.5f);
    AudioClipRef music = makeClip("music", 0.5f);

    // Built hidden, so that its clip is set before it is first enabled, as a scene file would have it.
    AudioSource& player(AudioClipRef clip, bool onAwake, bool loop = false) {
        GameObject& o = root.AddChild("Player");
        o.SetActive(false);
        auto& a = o.AddComponent<AudioSource>();
        a.clip = std::move(clip);
        a.playOnAwake = onAwake;
        a.loop = loop;
        o.SetActive(true);
        return a;
    }
    // Steps the engine a tenth of a second at a time: run(0.3f) makes three frames, and a second
    // such call brings the total to about 0.6 s.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) engine.frame(0.1f);
    }
};

TEST_F(Audio, OneShotsCarryVolumeScaleAndPitch) {
    // Asked to play on awake but given no clip, so it must record nothing; the count of two below
    // depends on that.
    AudioSource& a = player(nullptr, true);
    a.volume = 0.5f;
    a.pitch = 1.25f;
    a.PlayOneShot(click, 0.5f);
    a.PlayOneShot(click);
    a.PlayOneShot(nullptr);
    ASSERT_EQ(sound.played.size(), 2u);
    EXPECT_EQ(sound.played[0].clip, "sounds/click");
    // The player's volume times the one-shot's own scale: 0.5 * 0.5 = 0.25. The second one-shot
    // gives no scale and keeps the full 0.5.
    EXPECT_FLOAT_EQ(sound.played[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(sound.played[0].pitch, 1.25f);
    EXPECT_FLOAT_EQ(sound.played[1].volume, 0.5f);
    EXPECT_EQ(sound.played[1].source, nullptr);
    EXPECT_FALSE(a.isPlaying());  // one-shots are not the player's own clip
    EXPECT_TRUE(sound.wasPlayed("click"));
    EXPECT_TRUE(sound.wasPlayed("sounds/click"));
    // A name has to match whole: "lick" is the tail of the path, and that is not enough.
    EXPECT_FALSE(sound.wasPlayed("lick"));
}

TEST_F(Audio, PlayOnAwakePlaysOnceWhenFirstEnabled) {
    AudioSource& quiet = player(music, false);
    EXPECT_FALSE(quiet.isPlaying());
    AudioSource& a = player(music, true, true);
    // One record for two players, since the quiet one, with playOnAwake off, adds none.
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0].source, &a);
    EXPECT_TRUE(sound.played[0].loop);
    EXPECT_TRUE(a.isPlaying());

    // Hiding stops it; showing again does not replay it.
    a.gameObject().SetActive(false);
    ASSERT_EQ(sound.stopped.size(), 1u);
    EXPECT_EQ(sound.stopped[0].source, &a);
    EXPECT_EQ(sound.stopped[0].clip, "sounds/music");
    a.gameObject().SetActive(true);
    EXPECT_EQ(sound.played.size(), 1u);
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(Audio, PlayingEndsWithTheClipUnlessItLoopsOrIsStopped) {
    AudioSource& once = player(music, true);
    AudioSource& looped = player(music, true, true);
    run(0.3f);
    // The clip lasts 0.5 s, so it still plays after 0.3 s and is over after 0.6 s.
    EXPECT_TRUE(once.isPlaying());
    run(0.3f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());

    // Call finds the method by its name given as text, and the state checked after each call shows
    // that it really ran.
    EXPECT_TRUE(looped.Call("Stop"));
    EXPECT_FALSE(looped.isPlaying());
    EXPECT_TRUE(looped.Call("Play"));
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_EQ(sound.playing.at(&looped), "sounds/music");
}

TEST_F(Audio, VolumeChangesReachThePlayingClip) {
    AudioSource& a = player(music, true, true);
    engine.frame(0.1f);
    a.SetVolume(0.7f);
    EXPECT_FLOAT_EQ(sound.volumes.at(&a), 0.7f);

    // No call tells the sound output about this change, so it can only arrive with the next frame.
    a.volume = 0.3f;  // written directly, as scripts do
    engine.frame(0.1f);
    EXPECT_FLOAT_EQ(sound.volumes.at(&a), 0.3f);
    a.PlayOneShot(click);
    EXPECT_FLOAT_EQ(sound.played.back().volume, 0.3f);
}

TEST_F(Audio, DestroyingThePlayerStopsItsClip) {
    AudioSource& a = player(music, true, true);
    // Kept as a bare address because the component will be gone; it is only compared and used as a
    // key, never followed.
    const void* source = &a;
    engine.Destroy(a.gameObject());
    engine.frame(0.1f);
    ASSERT_EQ(sound.stopped.size(), 1u);
    EXPECT_EQ(sound.stopped[0].source, source);
    EXPECT_EQ(sound.playing.count(source), 0u);
}

TEST(ScriptedAdsTest, InterstitialIsSpentWhenShownAndLoadsCanFail) {
    ScriptedAds ads;
    AdHandle one = ads.CreateInterstitial("unit");
    // A show before any load is ignored rather than remembered for later.
    ads.ShowInterstitial(one);
    EXPECT_EQ(ads.interstitialsShown, 0) << "not loaded yet";
    ads.LoadInterstitial(one, AdRequest{{{"npa", "1"}}});
    EXPECT_TRUE(ads.IsInterstitialLoaded(one));
    EXPECT_EQ(ads.lastRequest.extras.at("npa"), "1");
    ads.ShowInterstitial(one);
    EXPECT_EQ(adStateName(ads.interstitialState()), "shown");
    EXPECT_FALSE(ads.IsInterstitialLoaded(one));
    // The first show used the advert up, so this one changes nothing until another load.
    ads.ShowInterstitial(one);
    EXPECT_EQ(ads.interstitialsShown, 1);

    ads.failLoads = true;
    AdHandle two = ads.CreateInterstitial("unit");
    ads.LoadInterstitial(two, {});
    EXPECT_EQ(adStateName(ads.interstitialState()), "failed");
    ads.ShowInterstitial(two);
    EXPECT_EQ(ads.interstitialsShown, 1);
    ads.DestroyInterstitial(two);
    EXPECT_EQ(adStateName(ads.interstitialState()), "none");
    EXPECT_FALSE(ads.IsInterstitialLoaded(two)) << "a destroyed handle names nothing";
}

TEST(ScriptedAdsTest, HeldLoadsWaitAndABannersFailureIsToldAtTheNextUpdate) {
    ScriptedAds ads;
    Input input;
    // Keeps a load pending until finishHeldLoads, which lets the test see the "loading" state.
    ads.holdLoads = true;
    AdHandle banner = ads.CreateBanner("banner", ads.adaptiveBannerSize());
    int failures = 0;
    ads.onBannerFailedToLoad(banner, [&] { ++failures; });
    ads.LoadBanner(banner, {});
    EXPECT_EQ(adStateName(ads.bannerState()), "loading");
    // Set after the load began and still decides its outcome, because a held load succeeds or
    // fails only when it is finished.
    ads.failLoads = true;
    ads.finishHeldLoads();
    EXPECT_EQ(adStateName(ads.bannerState()), "failed");
    EXPECT_EQ(failures, 0) << "never inside the call that failed";
    ads.update(0.1, input);
    EXPECT_EQ(failures, 1);
    ads.update(0.1, input);
    EXPECT_EQ(failures, 1) << "told once";

    ads.failLoads = false;
    // A null handler replaces the counting one, so the failure forced further down must leave the
    // count at 1.
    ads.onBannerFailedToLoad(banner, nullptr);
    ads.LoadBanner(banner, {});
    ads.finishHeldLoads();
    EXPECT_EQ(adStateName(ads.bannerState()), "shown") << "a banner that loads is on screen";
    ads.holdLoads = false;
    ads.failLoads = true;
    ads.LoadBanner(banner, {});
    ads.update(0.1, input);
    EXPECT_EQ(failures, 1) << "unsubscribed";
}

}  // namespace
}  // namespace tiga
