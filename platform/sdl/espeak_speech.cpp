// The speech service: a voice chosen on the game's thread, texts said one after another on the speech thread.
#include "platform/sdl/espeak_speech.h"

#include "platform/log.h"
#include "platform/sdl/desktop_audio.h"
#include "platform/sdl/espeak_voice.h"
#include "platform/sdl/mixer_speech_sink.h"

namespace tiga {

EspeakSpeech::EspeakSpeech(Log& log, std::unique_ptr<SpeechSink> sink) : log_(log), sink_(std::move(sink)) {}

void EspeakSpeech::Initialize(const std::string& locale) {
    initialized_ = true;
    queue_.reset();  // the old voice's thread is done before espeak-ng's voice changes under it
    std::string why;
    std::optional<EspeakVoice> voice = EspeakVoice::choose(locale, why);
    if (!voice) {
        log_.Warning("no speech: " + why);
        return;
    }
    auto say = [voice = *voice, &sink = *sink_](const std::string& text, std::stop_token stop) {
        std::string problem;
        std::vector<int16_t> samples = voice.say(text, stop, problem);
        if (!samples.empty() && !stop.stop_requested()) sink.play(std::move(samples), voice.sampleRate(), stop);
        return problem;
    };
    queue_ = std::make_unique<SpeechQueue>(std::move(say));
}

void EspeakSpeech::Speak(const std::string& text) {
    if (!initialized_) Initialize(defaultLocale);
    if (!queue_ || !canBeHeard()) return;
    logProblems();
    queue_->push(text);
}

void EspeakSpeech::Stop() {
    if (!queue_) return;
    queue_->clear();
    logProblems();
}

bool EspeakSpeech::canBeHeard() {
    if (sinkState_ == Sink::Unasked) {
        sinkState_ = sink_->ready() ? Sink::Ready : Sink::Silent;
        if (sinkState_ == Sink::Silent) log_.Warning("no speech: there is no sound device to speak through");
    }
    return sinkState_ == Sink::Ready;
}

void EspeakSpeech::logProblems() {
    for (std::string& problem : queue_->takeProblems()) log_.Warning(std::move(problem));
}

// Speech plays through the sound's reserved channel.
std::unique_ptr<SpeechService> makePlatformSpeech(Log& log, SdlSound& sound) {
    return std::make_unique<EspeakSpeech>(log, std::make_unique<MixerSpeechSink>(sound));
}

}  // namespace tiga
