// Headless services that record what the game asked of them, for the runner and tests.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/house_ads.h"
#include "platform/services.h"

namespace tiga {

class RecordedSound : public SoundOutput {
public:
    void playOneShot(const AudioClip& clip, float volume, float pitch) override;
    void play(const void* source, const AudioClip& clip, float volume, float pitch, bool loop) override;
    void stop(const void* source) override;
    void setVolume(const void* source, float volume) override;

    struct Played {
        std::string clip;  // the clip's path under the content folder
        float volume = 1, pitch = 1;
        bool loop = false;
        const void* source = nullptr;  // the player whose own clip this is; null for a one-shot
    };
    struct Stopped {
        const void* source = nullptr;
        std::string clip;  // what that player was playing, if anything
    };
    std::vector<Played> played;  // one-shots and plays, in order
    std::vector<Stopped> stopped;
    std::map<const void*, float> volumes;        // each player's volume, as last played or set
    std::map<const void*, std::string> playing;  // each player's own clip until it is stopped

    // Whether a clip was played, named by its path ("sounds/click") or by its name alone ("click").
    bool wasPlayed(std::string_view clip) const;
};

class RecordedSpeech : public SpeechService {
public:
    void Initialize(const std::string& locale) override { this->locale = locale; }
    void Speak(const std::string& text) override { spoken.push_back(text); }
    void Stop() override { ++stops; }
    std::string locale;
    std::vector<std::string> spoken;
    int stops = 0;
};

// Adverts that load at once, unless `failLoads` makes every load fail or `holdLoads` keeps them
// loading until `finishHeldLoads`. A banner that shows is drawn as the house adverts draw it, from
// `look`'s banners (none: nothing is drawn); interstitials are counted, never drawn.
class ScriptedAds : public HouseAds {
public:
    explicit ScriptedAds(HouseAdsSettings look = {}) : HouseAds(std::move(look), kCanvasSize) {}
    void Initialize(std::function<void()> done) override;
    AdHandle CreateBanner(const std::string& unitId, AdSize size) override;
    void LoadBanner(AdHandle banner, const AdRequest& request) override;
    AdHandle CreateInterstitial(const std::string& unitId) override;
    void LoadInterstitial(AdHandle interstitial, const AdRequest& request) override;
    // Ends the loads that `holdLoads` kept waiting, as `failLoads` says now.
    void finishHeldLoads();

    bool failLoads = false;
    bool holdLoads = false;
    int initializations = 0;
    int bannersCreated = 0;
    int bannerLoads = 0;
    int interstitialLoads = 0;
    int interstitialsShown = 0;
    std::string bannerUnit;
    AdSize bannerSize;
    std::string interstitialUnit;
    AdRequest lastRequest;

protected:
    void loadStarted(Kind kind, AdHandle handle) override;
    void shown(AdHandle) override { ++interstitialsShown; }

private:
    std::vector<std::pair<Kind, AdHandle>> held_;
};

class RecordedSystem : public SystemService {
public:
    void OpenURL(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

}  // namespace tiga
