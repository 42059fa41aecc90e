// Speech on espeak-ng: a voice per locale, texts said in order on their own thread, stopped, joined, heard.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/log.h"
#include "platform/sdl/espeak_speech.h"
#include "platform/sdl/espeak_voice.h"
#include "platform/sdl/mixer_speech_sink.h"
#include "platform/sdl/sdl_sound.h"

namespace tiga {
namespace {

using namespace std::chrono_literals;

TEST(EspeakVoice, SaysHelloIntoABuffer) {
    std::string why;
    auto voice = EspeakVoice::choose("en-US", why);
    ASSERT_TRUE(voice) << why;
    std::vector<int16_t> samples = voice->say("hello", {}, why);
    EXPECT_TRUE(why.empty()) << why;
    double seconds = double(samples.size()) / voice->sampleRate();
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 2.0);
    auto quieter = [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); };
    EXPECT_GT(std::abs(*std::max_element(samples.begin(), samples.end(), quieter)), 1000);  // a voice, not silence
}

struct LocaleCase {
    const char* locale;
    const char* voice;  // empty: none
};

class VoiceForLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(VoiceForLocale, IsTheLocaleOrItsLanguage) {
    std::string why;
    auto voice = EspeakVoice::choose(GetParam().locale, why);
    EXPECT_EQ(voice ? voice->name() : "", GetParam().voice);
    if (!voice) {
        EXPECT_NE(why.find(GetParam().locale), std::string::npos) << why;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, VoiceForLocale,
                         ::testing::Values(LocaleCase{"en-US", "en-us"}, LocaleCase{"en_US.UTF-8", "en-us"},
                                           LocaleCase{"fr-CA", "fr"}, LocaleCase{"xx-YY", ""}, LocaleCase{"", ""}));

// What the fake sink was given. A held play lasts until released or stopped, like a long sentence.
struct Heard {
    std::mutex mutex;
    std::condition_variable_any changed;
    std::vector<size_t> plays;  // samples in each play, in order
    bool hold = false, ready = true;
    int asked = 0, cut = 0;

    bool waitFor(size_t playCount) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 20s, [&] { return plays.size() >= playCount; });
    }
    bool waitForCut(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 20s, [&] { return cut >= count; });
    }
    void release() {
        std::lock_guard lock(mutex);
        hold = false;
        changed.notify_all();
    }
};

class FakeSink : public SpeechSink {
public:
    explicit FakeSink(Heard& heard) : heard_(heard) {}
    bool ready() override {
        std::lock_guard lock(heard_.mutex);
        ++heard_.asked;
        return heard_.ready;
    }
    void play(std::vector<int16_t> samples, int, std::stop_token stop) override {
        std::unique_lock lock(heard_.mutex);
        heard_.plays.push_back(samples.size());
        heard_.changed.notify_all();
        heard_.changed.wait(lock, stop, [&] { return !heard_.hold; });
        if (stop.stop_requested()) ++heard_.cut;
        heard_.changed.notify_all();
    }

private:
    Heard& heard_;
};

class EspeakSpeechTest : public ::testing::Test {
protected:
    void SetUp() override { speech->Initialize("en-US"); }

    Log log;
    Heard heard;
    std::unique_ptr<EspeakSpeech> speech = std::make_unique<EspeakSpeech>(log, std::make_unique<FakeSink>(heard));
};

TEST_F(EspeakSpeechTest, SaysTextsInTheOrderTheyCame) {
    speech->Speak("hi");
    speech->Speak("this sentence is a good deal longer than the first");
    speech->Speak("ok");
    ASSERT_TRUE(heard.waitFor(3));
    EXPECT_LT(heard.plays[0], heard.plays[1]);
    EXPECT_GT(heard.plays[1], heard.plays[2]);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(EspeakSpeechTest, SpeakReturnsWhileSpeakingAndStopDropsWhatWaits) {
    const std::string waiting = "this long sentence waits in the queue and is never heard at all";
    heard.hold = true;
    speech->Speak("one");
    ASSERT_TRUE(heard.waitFor(1));
    speech->Speak(waiting);  // would never return if it waited for the held text
    speech->Stop();
    ASSERT_TRUE(heard.waitForCut(1));
    heard.release();
    speech->Speak("ok");
    ASSERT_TRUE(heard.waitFor(2));
    std::string why;
    size_t waitingLength = EspeakVoice::choose("en-US", why)->say(waiting, {}, why).size();
    EXPECT_LT(heard.plays[1], waitingLength / 2) << "the text queued before Stop was said after all";
}

TEST_F(EspeakSpeechTest, TheDestructorSilencesAndJoinsWhileSpeaking) {
    heard.hold = true;
    speech->Speak("hello");
    speech->Speak("and more after it");
    ASSERT_TRUE(heard.waitFor(1));
    speech.reset();
    EXPECT_EQ(heard.cut, 1);
    EXPECT_EQ(heard.plays.size(), 1u);
}

TEST_F(EspeakSpeechTest, AnUnknownLocaleIsLoggedOnceAndSilent) {
    speech->Initialize("xx-YY");
    speech->Speak("hello");
    speech->Speak("hello");
    speech->Stop();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "xx-YY"));
    EXPECT_EQ(heard.asked, 0);
}

TEST_F(EspeakSpeechTest, NoSoundDeviceIsLoggedOnceAndSilent) {
    heard.ready = false;
    speech->Speak("hello");
    speech->Speak("hello");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no speech"));
    EXPECT_EQ(heard.asked, 1);
    EXPECT_TRUE(heard.plays.empty());
}

TEST(EspeakSpeechUninitialized, SpeaksWithTheDefaultVoice) {
    Log log;
    Heard heard;
    EspeakSpeech speech(log, std::make_unique<FakeSink>(heard));
    speech.Speak("hello");
    EXPECT_TRUE(heard.waitFor(1));
    EXPECT_TRUE(log.entries().empty());
}

bool speechChannelIs(bool playing, std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while ((Mix_Playing(SdlSound::speechChannel) != 0) != playing && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    return (Mix_Playing(SdlSound::speechChannel) != 0) == playing;
}

TEST(MixerSpeechSink, SpeaksOnTheSpeechChannelUntilStopped) {
    Log log;
    SdlSound sound(log);
    EspeakSpeech speech(log, std::make_unique<MixerSpeechSink>(sound));
    speech.Initialize("en-US");
    speech.Speak("a sentence long enough to be stopped halfway through");
    ASSERT_TRUE(speechChannelIs(true, 20s));
    EXPECT_EQ(Mix_Playing(-1), 1);
    speech.Stop();
    EXPECT_TRUE(speechChannelIs(false, 2s));
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace tiga
