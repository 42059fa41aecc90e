// The speech service: texts queued on the game's thread; the voice chosen and the texts said on the speech thread.
#include "platform/sdl/espeak_speech.h"

#include "platform/log.h"
#include "platform/sdl/mixer_speech_sink.h"

namespace tiga {

EspeakSpeech::EspeakSpeech(Log& log, std::unique_ptr<SpeechSink> sink, EspeakLoad load)
    : log_(log), sink_(std::move(sink)), load_(std::move(load)) {}

void EspeakSpeech::Initialize(const std::string& locale) {
    // The first call makes the queue, from Initialize itself or from a Speak that came earlier;
    // later calls keep it and only change the voice. Both callbacks capture this, so the queue
    // must not outlive the object.
    if (!queue_) {
        auto choose = [this](const std::string& name, std::stop_token quit, std::string& why) {
            return chooseVoice(name, quit, why);
        };
        auto speak = [this](const std::string& text, std::stop_token stop) { return say(text, stop); };
        queue_ = std::make_unique<SpeechQueue>(std::move(choose), std::move(speak));
    }
    queue_->setVoice(locale);
    logProblems();
}

void EspeakSpeech::Speak(const std::string& text) {
    if (!queue_) Initialize(defaultLocale);
    logProblems();
    queue_->push(text);
}

void EspeakSpeech::Stop() {
    if (!queue_) return;
    queue_->clear();
    logProblems();
}

void EspeakSpeech::onFrame() {
    if (queue_) logProblems();
}

void EspeakSpeech::waitUntilReady() {
    if (!queue_) return;
    queue_->waitUntilVoiced();
    logProblems();
}

bool EspeakSpeech::chooseVoice(const std::string& locale, std::stop_token quit, std::string& why) {
    // Dropped before anything can fail, so a locale without a voice leaves none, not the voice of
    // the previous locale.
    voice_.reset();
    if (!startOnce(quit, why)) return false;
    std::string problem;
    voice_ = EspeakVoice::choose(*espeak_, locale, problem);
    if (!voice_) why = "no speech: " + problem;
    return voice_.has_value();
}

// The sink first: without a device to speak through, espeak-ng is not worth loading.
bool EspeakSpeech::startOnce(std::stop_token quit, std::string& why) {
    // Either outcome is final: with silent_ set, a later change of locale returns false here and
    // leaves why untouched, so the reason is given only once.
    if (espeak_ || silent_) return espeak_ != nullptr;
    if (!sink_->waitUntilReady(quit)) {
        // silent_ stays false here, since an interrupted wait says nothing about the device.
        if (quit.stop_requested()) return false;  // going away: nothing to tell
        silent_ = true;
        why = "no speech: there is no sound device to speak through";
        return false;
    }
    std::string problem;
    espeak_ = load_(problem);
    silent_ = !espeak_;
    if (silent_) why = "no speech: " + problem;
    return !silent_;
}

std::string EspeakSpeech::say(const std::string& text, std::stop_token stop) {
    std::string problem;
    // Needs a voice_ set by a chooseVoice that succeeded; it is dereferenced unchecked.
    std::vector<int16_t> samples = voice_->say(text, stop, problem);
    // Stop is asked again because it may come during synthesis, and samples finished by then must
    // not be heard.
    if (!samples.empty() && !stop.stop_requested()) sink_->play(std::move(samples), voice_->sampleRate(), stop);
    return problem;
}

// Needs queue_, so callers test or create it first.
void EspeakSpeech::logProblems() {
    for (std::string& problem : queue_->takeProblems()) log_.Warning(std::move(problem));
}

// Speech plays through the sound's reserved channel.
std::unique_ptr<SpeechService> makePlatformSpeech(Log& log, SdlSound& sound) {
    return std::make_unique<EspeakSpeech>(log, std::make_unique<MixerSpeechSink>(sound));
}

}  // namespace tiga
