// Speech in the browser through the Web Speech API.
#include "platform/web/web_speech.h"

#include <emscripten.h>

#include <string>

#include "platform/log.h"

namespace tiga {

namespace {

// A voice of the language when the browser has one (its region first); otherwise the browser's choice.
EM_JS(int, tiga_speech_say, (const char* text, const char* locale), {
    var words = UTF8ToString(text);
    var lang = UTF8ToString(locale);
    (Module.tigaSpoken = Module.tigaSpoken || []).push(words);
    if (typeof speechSynthesis === 'undefined' || typeof SpeechSynthesisUtterance === 'undefined') return 0;
    var utterance = new SpeechSynthesisUtterance(words);
    utterance.lang = lang;
    var voices = speechSynthesis.getVoices();
    var norm = function(v) { return (v.lang || "").replace('_', '-').toLowerCase(); };
    var want = lang.toLowerCase();
    var voice = voices.find(function(v) { return norm(v) === want; }) ||
                voices.find(function(v) { return norm(v).split('-')[0] === want.split('-')[0]; });
    if (voice) utterance.voice = voice;
    speechSynthesis.speak(utterance);
    return 1;
});

EM_JS(void, tiga_speech_stop, (), {
    if (typeof speechSynthesis !== 'undefined') speechSynthesis.cancel();
});

class BrowserSpeech final : public SpeechService {
public:
    explicit BrowserSpeech(Log& log) : log_(log) {}

    void Initialize(const std::string& locale) override { locale_ = locale.empty() ? "en-US" : locale; }

    void Speak(const std::string& text) override {
        if (!tiga_speech_say(text.c_str(), locale_.c_str()) && !toldSilent_) {
            log_.Info("this browser has no speech; texts are not spoken");
            toldSilent_ = true;
        }
    }

    void Stop() override { tiga_speech_stop(); }

private:
    Log& log_;
    std::string locale_ = "en-US";  // a text spoken before Initialize, as on the desktop
    bool toldSilent_ = false;
};

}  // namespace

std::unique_ptr<SpeechService> makeBrowserSpeech(Log& log) { return std::make_unique<BrowserSpeech>(log); }

}  // namespace tiga
