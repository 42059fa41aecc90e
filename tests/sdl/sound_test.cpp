// Sound on SDL2_mixer with SDL's dummy device: channels, players, pitch, and what happens without a device.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/log.h"
#include "platform/resources.h"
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

// The dummy device plays in real time on SDL's audio thread; a loaded machine may make it late.
bool endsWithin(int channel, std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (Mix_Playing(channel) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !Mix_Playing(channel);
}

class SdlSoundTest : public ::testing::Test {
protected:
    Log log;
    SdlSound out{log};
    const AudioClip click = sound("click"), correct = sound("correct");
    const int playerA = 0, playerB = 0;  // two audio players, known by address
};

TEST_F(SdlSoundTest, OpensOnTheDummyDevice) {
    EXPECT_TRUE(out.open());
    EXPECT_TRUE(out.open());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SdlSoundTest, OneShotsOpenTheDeviceAndPlayOverEachOther) {
    out.playOneShot(click, 1, 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    out.playOneShot(click, 1, 1);
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Playing(SdlSound::speechChannel), 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SdlSoundTest, APlayersClipReplacesItsLastOnTheSameChannel) {
    out.play(&playerA, click, 1, 1, false);
    int channel = out.channelOf(&playerA);
    ASSERT_GT(channel, SdlSound::speechChannel);
    Mix_Chunk* first = Mix_GetChunk(channel);
    out.play(&playerA, correct, 1, 1, false);
    EXPECT_EQ(out.channelOf(&playerA), channel);
    EXPECT_NE(Mix_GetChunk(channel), first);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlSoundTest, APlayerLoopsUntilStoppedWhileItsNeighbourEnds) {
    out.play(&playerA, click, 1, 1, true);
    out.play(&playerB, click, 1, 1, false);
    int looped = out.channelOf(&playerA), once = out.channelOf(&playerB);
    EXPECT_NE(looped, once);
    EXPECT_TRUE(endsWithin(once, std::chrono::seconds(3)));  // the click is a tenth of a second long
    EXPECT_FALSE(endsWithin(looped, std::chrono::milliseconds(300)));
    out.stop(&playerA);
    EXPECT_EQ(Mix_Playing(looped), 0);
    EXPECT_EQ(out.channelOf(&playerA), -1);
}

TEST_F(SdlSoundTest, OneShotsNeverTakeAPlayersChannel) {
    out.play(&playerA, correct, 1, 1, true);
    int channel = out.channelOf(&playerA);
    Mix_Chunk* music = Mix_GetChunk(channel);
    for (int i = 0; i < 100; ++i) out.playOneShot(click, 1, 1);
    EXPECT_EQ(Mix_GetChunk(channel), music);
    EXPECT_EQ(Mix_Playing(SdlSound::speechChannel), 0);
}

TEST_F(SdlSoundTest, VolumeMapsOntoTheMixersScale) {
    out.play(&playerA, click, 0.5f, 1, true);
    int channel = out.channelOf(&playerA);
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    out.setVolume(&playerA, 0.25f);
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
    out.setVolume(&playerA, 3);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
}

struct PitchCase {
    float pitch;
    double length;  // relative to the clip as it is
};

class Pitch : public SdlSoundTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(Pitch, ResamplesTheClipOncePerHundredth) {
    out.play(&playerA, correct, 1, 1, false);
    Mix_Chunk* original = Mix_GetChunk(out.channelOf(&playerA));
    out.play(&playerA, correct, 1, GetParam().pitch, false);
    Mix_Chunk* pitched = Mix_GetChunk(out.channelOf(&playerA));
    EXPECT_NEAR(double(pitched->alen) / original->alen, GetParam().length, 0.005);
    EXPECT_EQ(pitched == original, GetParam().length == 1);
    out.play(&playerA, correct, 1, GetParam().pitch + 0.001f, false);
    EXPECT_EQ(Mix_GetChunk(out.channelOf(&playerA)), pitched);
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
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// SDL reads the driver's name as the audio system starts, so one that does not exist stands for a missing device.
TEST(SdlSoundWithoutDevice, SaysSoOnceAndEveryCallIsSilent) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Log log;
    {
        SdlSound out(log);
        EXPECT_FALSE(out.open());
        int player = 0;
        out.playOneShot(sound("click"), 1, 1);
        out.play(&player, sound("click"), 1, 2, true);
        out.setVolume(&player, 0.5f);
        out.stop(&player);
        EXPECT_FALSE(out.open());
        EXPECT_EQ(out.channelOf(&player), -1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_NE(log.entries()[0].message.find("no_such_driver"), std::string::npos) << log.entries()[0].message;
}

}  // namespace
}  // namespace tiga
