// Headless services.
#include "platform/headless/recorders.h"

#include "platform/resources.h"

namespace tiga {

void RecordedSound::playOneShot(const AudioClip& clip, float volume, float pitch) {
    played.push_back({clip.path, volume, pitch, false});
}

void RecordedSound::play(const void*, const AudioClip& clip, float volume, float pitch, bool loop) {
    played.push_back({clip.path, volume, pitch, loop});
}

void ScriptedAds::LoadBanner(const std::string&) { banner_ = failLoads ? State::Failed : State::Loaded; }

void ScriptedAds::ShowBanner() {
    if (banner_ == State::Loaded) banner_ = State::Shown;
}

void ScriptedAds::HideBanner() {
    if (banner_ == State::Shown) banner_ = State::Loaded;
}

void ScriptedAds::LoadInterstitial(const std::string&, const AdRequest& request) {
    lastRequest = request;
    interstitial_ = failLoads ? State::Failed : State::Loaded;
}

void ScriptedAds::ShowInterstitial() {
    if (interstitial_ != State::Loaded) return;
    interstitial_ = State::Shown;
    ++interstitialsShown;
}

Services Services::headless() {
    Services s;
    s.sound = std::make_unique<RecordedSound>();
    s.speech = std::make_unique<RecordedSpeech>();
    s.ads = std::make_unique<ScriptedAds>();
    s.system = std::make_unique<RecordedSystem>();
    return s;
}

}  // namespace tiga
