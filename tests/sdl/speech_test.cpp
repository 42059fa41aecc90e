// Speech on espeak-ng: a voice per locale, texts said in order on their own thread, stopped, joined, heard,
// and what is asked for before the sink and the library are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/log.h"
#include "platform/sdl/espeak_api.h"
#include "platform/sdl/espeak_speech.h"
#include "platform/sdl/espeak_voice.h"
#include "platform/sdl/mixer_api.h"
#include "platform/sdl/mixer_speech_sink.h"
#include "platform/sdl/sdl_sound.h"

namespace tiga {
namespace {

using namespace std::chrono_literals;

// Drives EspeakSpeech and EspeakVoice against espeak-ng itself, mostly with a fake sink in place
// of the mixer, so that a test sees what would be heard and decides how long it lasts. The test's
// thread calls Speak, Stop and Initialize; the speech thread calls the sink, which notes each play
// in a Heard and may block there. Heard is where the two threads meet, under its mutex, so tests
// wait for a play or a cut before they look at results. Log, Heard and Loads are declared before
// the speech that uses them, so they outlive its thread. The last test uses the real mixer sink.
const EspeakApi& espeak() {
    std::string why;
    const EspeakApi* api = EspeakApi::process(why);
    if (!api) throw std::runtime_error(why);
    return *api;
}

TEST(EspeakVoice, SaysHelloIntoABuffer) {
    std::string why;
    auto voice = EspeakVoice::choose(espeak(), "en-US", why);
    ASSERT_TRUE(voice) << why;
    std::vector<int16_t> samples = voice->say("hello", {}, why);
    EXPECT_TRUE(why.empty()) << why;
    // Sample count over rate gives the length in seconds: at 22050 samples a second, the bounds
    // below would be 4410 and 44100 samples.
    double seconds = double(samples.size()) / voice->sampleRate();
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 2.0);
    // Compares by magnitude, so a loud negative peak counts too. The values are promoted to int
    // first, so even -32768 has an absolute value.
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
    auto voice = EspeakVoice::choose(espeak(), GetParam().locale, why);
    // A null voice is compared as an empty name, so one check covers both the rows with a voice
    // and those without.
    EXPECT_EQ(voice ? voice->name() : "", GetParam().voice);
    if (!voice) {
        EXPECT_NE(why.find(GetParam().locale), std::string::npos) << why;
    }
}

// Separator, case and the encoding suffix make no difference to en-US; fr-CA falls back to its
// language, fr; xx-YY has neither a locale nor a language to fall back on.
INSTANTIATE_TEST_SUITE_P(Locales, VoiceForLocale,
                         ::testing::Values(LocaleCase{"en-US", "en-us"}, LocaleCase{"en_US.UTF-8", "en-us"},
                                           LocaleCase{"fr-CA", "fr"}, LocaleCase{"xx-YY", ""}, LocaleCase{"", ""}));

// In the fake sink, Waiting blocks waitUntilReady, Ready makes it return true and Missing makes it
// return false.
enum class Device { Waiting, Ready, Missing };

// What the fake sink was given. A held play lasts until released or stopped, like a long sentence; a
// waiting device keeps the speech thread waiting until it is ready or missing.
struct Heard {
    std::mutex mutex;
    // The _any kind is needed because only it has waits that take a stop token.
    std::condition_variable_any changed;
    std::vector<size_t> plays;  // samples in each play, in order
    // Set it before the Speak it should hold: play tests it as soon as it has noted the samples.
    bool hold = false;
    Device device = Device::Ready;
    // Plays that found a stop requested when their wait ended.
    int cut = 0;

    // Counts all plays since the Heard was made, so a test that has seen one play waits for 2 to
    // see the next. Returns false after 20 seconds, which fails the test instead of hanging it.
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
        // One condition variable serves the speech thread and the test's waits alike, so all
        // waiters are woken and each checks its own predicate.
        changed.notify_all();
    }
    void set(Device now) {
        std::lock_guard lock(mutex);
        device = now;
        changed.notify_all();
    }
    // For reading the count while the speech thread may still be running; tests read plays
    // directly only once no further play is expected.
    size_t played() {
        std::lock_guard lock(mutex);
        return plays.size();
    }
};

class FakeSink : public SpeechSink {
public:
    explicit FakeSink(Heard& heard) : heard_(heard) {}
    bool waitUntilReady(std::stop_token stop) override {
        std::unique_lock lock(heard_.mutex);
        // The wait also ends when a stop is requested. The device is then still Waiting, so the
        // result is false, as for a missing one.
        heard_.changed.wait(lock, stop, [&] { return heard_.device != Device::Waiting; });
        return heard_.device == Device::Ready;
    }
    void play(std::vector<int16_t> samples, int, std::stop_token stop) override {
        std::unique_lock lock(heard_.mutex);
        // Noted and announced before the wait below, so that waitFor can return while a held play
        // is still going on.
        heard_.plays.push_back(samples.size());
        heard_.changed.notify_all();
        heard_.changed.wait(lock, stop, [&] { return !heard_.hold; });
        // Without a hold the wait ends at once, but a stop already requested is still counted. The
        // second notify is what wakes waitForCut.
        if (stop.stop_requested()) ++heard_.cut;
        heard_.changed.notify_all();
    }

private:
    Heard& heard_;
};

// The game's way to espeak-ng's table, counted; or to a library that is not there.
struct Loads {
    // Atomic because the speech thread runs the loader while the test reads the count.
    std::atomic<int> count = 0;
    const char* library = nullptr;  // null: the game's own
    std::optional<EspeakApi> other;

    EspeakLoad load() {
        // The return type is spelled out because the two returns would otherwise deduce different
        // types, a const and a non-const pointer. The loader keeps `this` and may hand out a
        // pointer into `other`, so the Loads must outlive the speech.
        return [this](std::string& why) -> const EspeakApi* {
            ++count;
            if (!library) return EspeakApi::process(why);
            other = EspeakApi::load(library, why);
            return other ? &*other : nullptr;
        };
    }
};

class EspeakSpeechTest : public ::testing::Test {
protected:
    void SetUp() override { speech->Initialize("en-US"); }

    Log log;
    Heard heard;
    // Held by pointer so that a test can destroy it early and still look at heard; declared last
    // so that it goes first.
    std::unique_ptr<EspeakSpeech> speech = std::make_unique<EspeakSpeech>(log, std::make_unique<FakeSink>(heard));
};

TEST_F(EspeakSpeechTest, SaysTextsInTheOrderTheyCame) {
    speech->Speak("hi");
    speech->Speak("this sentence is a good deal longer than the first");
    speech->Speak("ok");
    ASSERT_TRUE(heard.waitFor(3));
    // Only lengths are recorded, so the order is read from them: short, long, short.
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
    // The cut is awaited while the play is still held, so only the stop can have ended it. The
    // hold is then lifted, or "ok" would be held as well.
    ASSERT_TRUE(heard.waitForCut(1));
    heard.release();
    speech->Speak("ok");
    ASSERT_TRUE(heard.waitFor(2));
    std::string why;
    // The dropped text is synthesized here just to measure it. Had it been said, it would be
    // plays[1] at about this length, while "ok" stays well under half of it.
    size_t waitingLength = EspeakVoice::choose(espeak(), "en-US", why)->say(waiting, {}, why).size();
    EXPECT_LT(heard.plays[1], waitingLength / 2) << "the text queued before Stop was said after all";
}

TEST_F(EspeakSpeechTest, TheDestructorSilencesAndJoinsWhileSpeaking) {
    heard.hold = true;
    speech->Speak("hello");
    speech->Speak("and more after it");
    ASSERT_TRUE(heard.waitFor(1));
    speech.reset();
    // The thread has been joined, so heard is read without its mutex. One cut and one play mean
    // that the held text was silenced and the second never reached the sink.
    EXPECT_EQ(heard.cut, 1);
    EXPECT_EQ(heard.plays.size(), 1u);
}

TEST_F(EspeakSpeechTest, AKnownLocaleAfterAnUnknownOneBringsSpeechBack) {
    speech->Initialize("xx-YY");
    // Lets the unknown locale be tried and its one warning be logged before the next Initialize
    // could replace it.
    speech->waitUntilReady();
    speech->Initialize("en-US");
    speech->Speak("hello");
    EXPECT_TRUE(heard.waitFor(1));
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(EspeakSpeechUninitialized, SpeaksWithTheDefaultVoice) {
    Log log;
    Heard heard;
    EspeakSpeech speech(log, std::make_unique<FakeSink>(heard));
    speech.Speak("hello");
    EXPECT_TRUE(heard.waitFor(1));
    EXPECT_TRUE(log.entries().empty());
}

// The speech thread waits for the sink before it loads espeak-ng: the game's thread only queues.
TEST(EspeakSpeechStarting, TextsAskedBeforeTheSinkIsReadyAreSaidOnceItIs) {
    Log log;
    Heard heard;
    heard.device = Device::Waiting;
    Loads loads;
    EspeakSpeech speech(log, std::make_unique<FakeSink>(heard), loads.load());
    speech.Initialize("en-US");
    speech.Speak("hi");
    speech.Speak("this sentence is a good deal longer than the first");
    // Neither the calls above nor a frame may load the library or play anything while the sink
    // waits.
    speech.onFrame();
    EXPECT_EQ(loads.count, 0) << "espeak-ng loaded before the sink was ready";
    EXPECT_EQ(heard.played(), 0u);
    heard.set(Device::Ready);
    ASSERT_TRUE(heard.waitFor(2));
    EXPECT_LT(heard.plays[0], heard.plays[1]);
    EXPECT_EQ(loads.count, 1);
    EXPECT_TRUE(log.entries().empty());
}

TEST(EspeakSpeechStarting, GoesAwayCleanlyWhileWaitingForTheSink) {
    Log log;
    Heard heard;
    heard.device = Device::Waiting;
    Loads loads;
    {
        // The device never leaves Waiting, so only the stop token can end the sink's wait when the
        // scope closes.
        EspeakSpeech speech(log, std::make_unique<FakeSink>(heard), loads.load());
        speech.Speak("never heard");
    }
    EXPECT_EQ(loads.count, 0);
    EXPECT_TRUE(heard.plays.empty());
    EXPECT_TRUE(log.entries().empty());
}

struct SilentCase {
    const char* name;
    Device device;
    const char* library;  // null: the game's own
    const char* locale;
    const char* said;  // in the one warning
};

class SilentSpeech : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SilentSpeech, SaysSoOnceAndDropsEveryText) {
    Log log;
    Heard heard;
    heard.device = GetParam().device;
    Loads loads;
    loads.library = GetParam().library;
    EspeakSpeech speech(log, std::make_unique<FakeSink>(heard), loads.load());
    speech.Initialize(GetParam().locale);
    speech.Speak("asked before anything was known");
    // Texts are asked for on both sides of this wait, so dropping is checked before and after the
    // failure is known. The frames that follow must not add a second warning.
    speech.waitUntilReady();
    speech.Speak("hello");
    speech.Speak("hello");
    speech.Stop();
    for (int frame = 0; frame < 3; ++frame) speech.onFrame();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    const std::string& message = log.entries()[0].message;
    EXPECT_EQ(message.rfind("no speech: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().said), std::string::npos) << message;
    EXPECT_EQ(heard.played(), 0u);
    EXPECT_EQ(loads.count, GetParam().device == Device::Missing ? 0 : 1) << "without a device, nothing to load";
}

// Each row fails one step later than the one before: at the sink, at the library, at the voice.
INSTANTIATE_TEST_SUITE_P(
    Cases, SilentSpeech,
    ::testing::Values(SilentCase{"NoDevice", Device::Missing, nullptr, "en-US", "no sound device"},
                      SilentCase{"NoLibrary", Device::Ready, "libtiga_no_such_espeak.so.1", "en-US",
                                 "libtiga_no_such_espeak.so.1"},
                      SilentCase{"NoVoice", Device::Ready, nullptr, "xx-YY", "xx-YY"}),
    [](const auto& info) { return std::string(info.param.name); });

bool speechChannelIs(bool playing, std::chrono::milliseconds limit) {
    std::string why;
    const MixerApi& mix = *MixerApi::process(why);
    auto until = std::chrono::steady_clock::now() + limit;
    // Polls until the state is the wanted one or time runs out; the return reads the channel
    // afresh.
    while ((mix.Playing(SdlSound::speechChannel) != 0) != playing && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    return (mix.Playing(SdlSound::speechChannel) != 0) == playing;
}

TEST(MixerSpeechSink, SpeaksWhatWaitedForTheDeviceOnTheSpeechChannelUntilStopped) {
    Log log;
    SdlSound sound(log);
    EspeakSpeech speech(log, std::make_unique<MixerSpeechSink>(sound));
    speech.Initialize("en-US");
    speech.Speak("a sentence long enough to be stopped halfway through");
    ASSERT_TRUE(sound.waitUntilReady());
    ASSERT_TRUE(speechChannelIs(true, 20s));
    std::string why;
    // Channel -1 asks for the number of playing channels, so 1 means that speech plays on its own
    // channel and nowhere else.
    EXPECT_EQ(MixerApi::process(why)->Playing(-1), 1);
    speech.Stop();
    EXPECT_TRUE(speechChannelIs(false, 2s));
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace tiga
