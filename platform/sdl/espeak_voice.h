// espeak-ng set to one voice, saying a text into a buffer of samples.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tiga {

struct EspeakApi;

// espeak-ng keeps one engine and one voice for the whole process, so one voice is in use at a time.
// It reads its voice data as it starts: choose on the speech thread, never on the game's.
class EspeakVoice {
public:
    // Starts espeak-ng if this process has not yet, then picks the voice for `locale`: "en-US" is espeak's
    // "en-us", and failing that the language alone, "en". Nothing, with the reason in `why`, when espeak-ng
    // does not start or has no voice for the locale.
    static std::optional<EspeakVoice> choose(const EspeakApi& espeak, const std::string& locale, std::string& why);

    const std::string& name() const { return name_; }
    int sampleRate() const { return rate_; }
    // Synthesises on the calling thread and returns when the whole text is in the buffer, or as soon as
    // `stop` is requested; `why` says what went wrong, if anything.
    std::vector<int16_t> say(const std::string& text, std::stop_token stop, std::string& why) const;

private:
    EspeakVoice(const EspeakApi& espeak, std::string name, int rate)
        : espeak_(&espeak), name_(std::move(name)), rate_(rate) {}

    const EspeakApi* espeak_;
    std::string name_;
    int rate_;
};

// The espeak voice names to try for a locale, best first: "en-US" gives "en-us", then "en".
std::vector<std::string> espeakVoiceNames(const std::string& locale);

}  // namespace tiga
