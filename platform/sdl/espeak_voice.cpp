// espeak-ng in synchronous mode: started once, a voice chosen by locale, texts said into buffers.
#include "platform/sdl/espeak_voice.h"

#include <cctype>
#include <mutex>

#include "platform/sdl/espeak_api.h"

namespace tiga {

namespace {

std::string statusMessage(const EspeakApi& espeak, espeak_ng_STATUS status) {
    char text[256] = "";
    espeak.GetStatusCodeMessage(status, text, sizeof text);
    return text;
}

// Where a text's samples gather while espeak-ng says it.
struct Saying {
    std::vector<int16_t>* samples;
    const std::stop_token* stop;
};

int collect(short* wave, int count, espeak_EVENT* events) {
    auto* saying = static_cast<Saying*>(events->user_data);
    if (wave && count > 0) saying->samples->insert(saying->samples->end(), wave, wave + count);
    return saying->stop->stop_requested() ? 1 : 0;  // non-zero: espeak-ng abandons the text
}

// espeak-ng's own state says whether it runs: its sample rate is 0 until it has started. Started once and
// never terminated, because espeak-ng 1.51 hangs in its second terminate after a restart in one process.
// The lock keeps two speech threads (one going, one coming) from starting it together.
bool startEspeak(const EspeakApi& espeak, std::string& why) {
    static std::mutex starting;
    std::lock_guard lock(starting);
    if (espeak.GetSampleRate() > 0) return true;
    espeak.InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak.Initialize(&context);
    espeak.ClearErrorContext(&context);
    if (status == ENS_OK) status = espeak.InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK) {
        why = "espeak-ng did not start: " + statusMessage(espeak, status);
        return false;
    }
    espeak.SetSynthCallback(collect);
    return true;
}

}  // namespace

std::vector<std::string> espeakVoiceNames(const std::string& locale) {
    std::string name;
    for (char c : locale) {
        if (c == '.' || c == '@') break;  // "en_US.UTF-8": the encoding is no part of the voice
        name += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (name.empty()) return {};
    std::vector<std::string> names{name};
    size_t dash = name.find('-');
    if (dash != std::string::npos && dash > 0) names.push_back(name.substr(0, dash));
    return names;
}

std::optional<EspeakVoice> EspeakVoice::choose(const EspeakApi& espeak, const std::string& locale,
                                               std::string& why) {
    if (!startEspeak(espeak, why)) return std::nullopt;
    for (const std::string& name : espeakVoiceNames(locale))
        if (espeak.SetVoiceByName(name.c_str()) == ENS_OK) return EspeakVoice(espeak, name, espeak.GetSampleRate());
    why = "espeak-ng has no voice for \"" + locale + "\"";
    return std::nullopt;
}

std::vector<int16_t> EspeakVoice::say(const std::string& text, std::stop_token stop, std::string& why) const {
    std::vector<int16_t> samples;
    Saying saying{&samples, &stop};
    espeak_ng_STATUS status = espeak_->Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                                  espeakCHARS_UTF8, nullptr, &saying);
    if (status != ENS_OK && !stop.stop_requested())
        why = "espeak-ng could not say \"" + text + "\": " + statusMessage(*espeak_, status);
    return samples;
}

}  // namespace tiga
