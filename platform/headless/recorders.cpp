// Headless services: sound, adverts and the rest recorded for reading back.
#include "platform/headless/recorders.h"

#include "platform/resources.h"

namespace tiga {

// Records what the game asks of sound and adverts in public fields that can be read back
// afterwards. Plays and stops are appended in order, while the maps hold the latest state for each
// source. The advert overrides note their arguments or count the call and then hand on to AdSlots,
// so its own slot handling still runs. A started load either ends at once or waits in held_ for
// finishHeldLoads.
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
    // A stop is recorded even if the source was playing nothing, with an empty clip. The name is
    // copied before the erase below destroys it.
    stopped.push_back({source, it == playing.end() ? std::string() : it->second});
    if (it != playing.end()) playing.erase(it);
}

void RecordedSound::setVolume(const void* source, float volume) { volumes[source] = volume; }

bool RecordedSound::wasPlayed(std::string_view clip) const {
    for (const Played& p : played) {
        std::string_view path = p.clip;
        size_t slash = path.rfind('/');
        std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        // After "sounds/click" was played, both "sounds/click" and "click" match, but "lick" does
        // not: only the whole path or its last part counts.
        if (path == clip || name == clip) return true;
    }
    return false;
}

void ScriptedAds::Initialize(std::function<void()> done) {
    ++initializations;
    AdSlots::Initialize(std::move(done));
}

AdHandle ScriptedAds::CreateBanner(const std::string& unitId, AdSize size) {
    ++bannersCreated;
    bannerUnit = unitId;
    bannerSize = size;
    return AdSlots::CreateBanner(unitId, size);
}

void ScriptedAds::LoadBanner(AdHandle banner, const AdRequest& request) {
    ++bannerLoads;
    AdSlots::LoadBanner(banner, request);
}

AdHandle ScriptedAds::CreateInterstitial(const std::string& unitId) {
    interstitialUnit = unitId;
    return AdSlots::CreateInterstitial(unitId);
}

void ScriptedAds::LoadInterstitial(AdHandle interstitial, const AdRequest& request) {
    ++interstitialLoads;
    lastRequest = request;
    AdSlots::LoadInterstitial(interstitial, request);
}

void ScriptedAds::loadStarted(Kind kind, AdHandle handle) {
    if (holdLoads)
        held_.emplace_back(kind, handle);
    else
        finishLoad(kind, handle, !failLoads);
}

void ScriptedAds::finishHeldLoads() {
    std::vector<std::pair<Kind, AdHandle>> held;
    // Emptied before any load ends, so that a load started meanwhile under holdLoads waits for the
    // next call and does not disturb the loop.
    held.swap(held_);
    for (auto [kind, handle] : held) finishLoad(kind, handle, !failLoads);
}

Services Services::headless() {
    Services s;
    s.sound = std::make_unique<RecordedSound>();
    s.speech = std::make_unique<RecordedSpeech>();
    s.ads = std::make_unique<ScriptedAds>();
    s.system = std::make_unique<RecordedSystem>();
    // The platform's real downloader, not a recorder.
    s.download = makePlatformDownloader();
    return s;
}

}  // namespace tiga
