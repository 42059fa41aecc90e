// Sound on SDL2_mixer with SDL's dummy device: channels, players, pitch, what is asked for before the
// device opens, and what happens without a device or without the library.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sdl/mixer_api.h"
#include "platform/sdl/sdl_sound.h"

namespace tiga {
namespace {

AudioClip sound(const std::string& name) {
    AudioClip clip;
    clip.name = name;
    clip.path = "sounds/" + name;
    clip.file = std::string(TIGA_TEST_CONTENT) + "/sounds/" + name + ".wav";
    return clip;
}

// The mixer's functions as the sound calls them, for the tests to look at its channels.
const MixerApi& mix() {
    std::string why;
    const MixerApi* api = MixerApi::process(why);
    if (!api) throw std::runtime_error(why);
    return *api;
}

// The dummy device plays in real time on SDL's audio thread; a loaded machine may make it late.
bool endsWithin(int channel, std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (mix().Playing(channel) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !mix().Playing(channel);
}

class SdlSoundTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(out.waitUntilReady()); }

    Log log;
    SdlSound out{log};
    const AudioClip click = sound("click"), correct = sound("correct");
    const int playerA = 0, playerB = 0;  // two audio players, known by address
};

TEST_F(SdlSoundTest, OpensOnTheDummyDeviceOnce) {
    EXPECT_TRUE(out.waitUntilReady());
    out.update();
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SdlSoundTest, OneShotsPlayOverEachOther) {
    out.playOneShot(click, 1, 1);
    EXPECT_EQ(mix().Playing(-1), 1);
    out.playOneShot(click, 1, 1);
    EXPECT_EQ(mix().Playing(-1), 2);
    EXPECT_EQ(mix().Playing(SdlSound::speechChannel), 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SdlSoundTest, APlayersClipReplacesItsLastOnTheSameChannel) {
    out.play(&playerA, click, 1, 1, false);
    int channel = out.channelOf(&playerA);
    ASSERT_GT(channel, SdlSound::speechChannel);
    Mix_Chunk* first = mix().GetChunk(channel);
    out.play(&playerA, correct, 1, 1, false);
    EXPECT_EQ(out.channelOf(&playerA), channel);
    EXPECT_NE(mix().GetChunk(channel), first);
    EXPECT_EQ(mix().Playing(-1), 1);
}

TEST_F(SdlSoundTest, APlayerLoopsUntilStoppedWhileItsNeighbourEnds) {
    out.play(&playerA, click, 1, 1, true);
    out.play(&playerB, click, 1, 1, false);
    int looped = out.channelOf(&playerA), once = out.channelOf(&playerB);
    EXPECT_NE(looped, once);
    EXPECT_TRUE(endsWithin(once, std::chrono::seconds(3)));  // the click is a tenth of a second long
    EXPECT_FALSE(endsWithin(looped, std::chrono::milliseconds(300)));
    out.stop(&playerA);
    EXPECT_EQ(mix().Playing(looped), 0);
    EXPECT_EQ(out.channelOf(&playerA), -1);
}

TEST_F(SdlSoundTest, OneShotsNeverTakeAPlayersChannel) {
    out.play(&playerA, correct, 1, 1, true);
    int channel = out.channelOf(&playerA);
    Mix_Chunk* music = mix().GetChunk(channel);
    for (int i = 0; i < 100; ++i) out.playOneShot(click, 1, 1);
    EXPECT_EQ(mix().GetChunk(channel), music);
    EXPECT_EQ(mix().Playing(SdlSound::speechChannel), 0);
}

TEST_F(SdlSoundTest, VolumeMapsOntoTheMixersScale) {
    out.play(&playerA, click, 0.5f, 1, true);
    int channel = out.channelOf(&playerA);
    EXPECT_EQ(mix().Volume(channel, -1), 64);
    out.setVolume(&playerA, 0.25f);
    EXPECT_EQ(mix().Volume(channel, -1), 32);
    out.setVolume(&playerA, 3);
    EXPECT_EQ(mix().Volume(channel, -1), MIX_MAX_VOLUME);
}

struct PitchCase {
    float pitch;
    double length;  // relative to the clip as it is
};

class Pitch : public SdlSoundTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(Pitch, ResamplesTheClipOncePerHundredth) {
    out.play(&playerA, correct, 1, 1, false);
    Mix_Chunk* original = mix().GetChunk(out.channelOf(&playerA));
    out.play(&playerA, correct, 1, GetParam().pitch, false);
    Mix_Chunk* pitched = mix().GetChunk(out.channelOf(&playerA));
    EXPECT_NEAR(double(pitched->alen) / original->alen, GetParam().length, 0.005);
    EXPECT_EQ(pitched == original, GetParam().length == 1);
    out.play(&playerA, correct, 1, GetParam().pitch + 0.001f, false);
    EXPECT_EQ(mix().GetChunk(out.channelOf(&playerA)), pitched);
}

INSTANTIATE_TEST_SUITE_P(Pitches, Pitch,
                         ::testing::Values(PitchCase{2, 0.5}, PitchCase{0.5f, 2}, PitchCase{1.25f, 0.8},
                                           PitchCase{1.002f, 1}));  // rounds to 1: the clip as it is

TEST_F(SdlSoundTest, AMissingFileIsLoggedOnceAndStopsThePlayer) {
    AudioClip missing = sound("no_such_sound");
    out.play(&playerA, click, 1, 1, true);
    out.play(&playerA, missing, 1, 1, false);
    out.playOneShot(missing, 1, 1);
    out.playOneShot(missing, 1, 2);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no_such_sound.wav"));
    EXPECT_EQ(out.channelOf(&playerA), -1);
    EXPECT_EQ(mix().Playing(-1), 0);
}

// Asked for before the library has loaded: nothing opens, and it all plays once the device is open.
class WaitingSound : public ::testing::Test {
protected:
    Log log;
    SdlSound out{log};
    const AudioClip click = sound("click"), correct = sound("correct");
    const int music = 0, jingle = 0;  // two audio players, known by address
};

TEST_F(WaitingSound, WhatWaitedPlaysOnceTheDeviceOpens) {
    out.playOneShot(correct, 1, 1);
    out.play(&music, click, 0.5f, 1, true);
    out.setVolume(&music, 0.25f);
    out.update();  // the player has not said to load yet
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device opened before the library was asked for";
    ASSERT_TRUE(out.waitUntilReady());
    EXPECT_EQ(mix().Playing(-1), 2);
    int channel = out.channelOf(&music);
    ASSERT_GT(channel, SdlSound::speechChannel);
    EXPECT_EQ(mix().Volume(channel, -1), 32);
    EXPECT_FALSE(endsWithin(channel, std::chrono::milliseconds(300))) << "the music should loop";
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(WaitingSound, AStopCancelsItsPlayersWaitingPlay) {
    out.play(&music, correct, 1, 1, true);
    out.play(&jingle, click, 1, 1, true);
    out.setVolume(&music, 0.5f);
    out.stop(&music);
    ASSERT_TRUE(out.waitUntilReady());
    EXPECT_EQ(out.channelOf(&music), -1);
    EXPECT_GE(out.channelOf(&jingle), 0);
    EXPECT_EQ(mix().Playing(-1), 1);
}

TEST_F(WaitingSound, TheOldestOneShotsGiveWayToAPlayer) {
    out.play(&music, correct, 1, 1, true);
    for (int i = 0; i < 100; ++i) out.playOneShot(click, 1, 1);
    out.play(&jingle, click, 1, 1, true);
    ASSERT_TRUE(out.waitUntilReady());
    EXPECT_GE(out.channelOf(&music), 0);
    EXPECT_GE(out.channelOf(&jingle), 0);
}

struct SilentCase {
    const char* name;
    const char* driver;   // SDL reads it as the audio system starts: one that does not exist stands for no device
    const char* library;  // null: the game's own
    const char* said;     // in the one warning
};

class WithoutSound : public ::testing::TestWithParam<SilentCase> {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", GetParam().driver, 1); }
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    MixerLoad load() {
        if (!GetParam().library) return &MixerApi::process;
        // The game's way to a table, to a library that is not there.
        return [this](std::string& why) {
            other = MixerApi::load(GetParam().library, why);
            return other ? &*other : nullptr;
        };
    }

    std::optional<MixerApi> other;
};

TEST_P(WithoutSound, SaysSoOnceDropsWhatWaitedAndStaysSilent) {
    Log log;
    int player = 0;
    {
        SdlSound out(log, load());
        out.play(&player, sound("click"), 1, 1, true);
        out.playOneShot(sound("click"), 1, 1);
        EXPECT_FALSE(out.waitUntilReady());
        EXPECT_EQ(out.channelOf(&player), -1);
        out.playOneShot(sound("click"), 1, 1);
        out.play(&player, sound("click"), 1, 2, true);
        out.setVolume(&player, 0.5f);
        out.stop(&player);
        for (int frame = 0; frame < 3; ++frame) out.update();
        EXPECT_FALSE(out.waitUntilReady());
        EXPECT_EQ(out.channelOf(&player), -1);
    }
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    const std::string& message = log.entries()[0].message;
    EXPECT_EQ(message.rfind("no sound: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().said), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutSound,
    ::testing::Values(SilentCase{"NoDevice", "no_such_driver", nullptr, "no_such_driver"},
                      SilentCase{"NoLibrary", "dummy", "libtiga_no_such_mixer.so.0", "libtiga_no_such_mixer.so.0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tiga
