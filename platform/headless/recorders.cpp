// Headless services: sound, adverts and the rest recorded for reading back.
#include "platform/headless/recorders.h"

#include "platform/curl/curl_downloader.h"
#include "platform/resources.h"

namespace tiga {

void RecordedSound::playOneShot(const AudioClip& clip, float volume, float pitch) {
    played.push_back({clip.path, volume, pitch, false, nullptr});
}

void RecordedSound::play(const void* source, const AudioClip& clip, float volume, float pitch, bool loop) {
    played.push_back({clip.path, volume, pitch, loop, source});
    volumes[source] = volume;
    playing[source] = clip.path;
}

void RecordedSound::stop(const void* source) {
    auto it = playing.find(source);
    stopped.push_back({source, it == playing.end() ? std::string() : it->second});
    if (it != playing.end()) playing.erase(it);
}

void RecordedSound::setVolume(const void* source, float volume) { volumes[source] = volume; }

bool RecordedSound::wasPlayed(std::string_view clip) const {
    for (const Played& p : played) {
        std::string_view path = p.clip;
        size_t slash = path.rfind('/');
        std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (path == clip || name == clip) return true;
    }
    return false;
}

void ScriptedAds::LoadBanner(const std::string& unitId) {
    ++bannerLoads;
    bannerUnit = unitId;
    banner_ = loaded();
}

void ScriptedAds::ShowBanner() {
    if (banner_ != State::Loaded) return;
    banner_ = State::Shown;
    ++bannersShown;
}

void ScriptedAds::HideBanner() {
    if (banner_ == State::Shown) banner_ = State::Loaded;
}

void ScriptedAds::LoadInterstitial(const std::string& unitId, const AdRequest& request) {
    ++interstitialLoads;
    interstitialUnit = unitId;
    lastRequest = request;
    interstitial_ = loaded();
}

void ScriptedAds::ShowInterstitial() {
    // A shown interstitial is spent: the game loads the next one before it can show again.
    if (interstitial_ != State::Loaded) return;
    interstitial_ = State::Shown;
    ++interstitialsShown;
}

std::string adStateName(AdService::State state) {
    switch (state) {
        case AdService::State::None: return "none";
        case AdService::State::Loading: return "loading";
        case AdService::State::Loaded: return "loaded";
        case AdService::State::Shown: return "shown";
        case AdService::State::Failed: return "failed";
    }
    return "none";
}

Services Services::headless() {
    Services s;
    s.sound = std::make_unique<RecordedSound>();
    s.speech = std::make_unique<RecordedSpeech>();
    s.ads = std::make_unique<ScriptedAds>();
    s.system = std::make_unique<RecordedSystem>();
    s.download = makeCurlDownloader();
    return s;
}

}  // namespace tiga
