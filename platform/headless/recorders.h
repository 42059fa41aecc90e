// Headless services that record what the game asked of them, for the runner and tests.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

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

// Adverts that load at once, unless `failLoads` makes every load fail.
class ScriptedAds : public AdService {
public:
    void Initialize() override { initialized = true; }
    void LoadBanner(const std::string& unitId) override;
    void ShowBanner() override;
    void HideBanner() override;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request) override;
    bool IsInterstitialLoaded() const override { return interstitial_ == State::Loaded; }
    void ShowInterstitial() override;
    void DestroyInterstitial() override { interstitial_ = State::None; }
    State bannerState() const override { return banner_; }
    State interstitialState() const override { return interstitial_; }

    bool initialized = false;
    bool failLoads = false;
    int bannerLoads = 0;
    int bannersShown = 0;
    int interstitialLoads = 0;
    int interstitialsShown = 0;
    std::string bannerUnit;
    std::string interstitialUnit;
    AdRequest lastRequest;

private:
    State loaded() const { return failLoads ? State::Failed : State::Loaded; }
    State banner_ = State::None;
    State interstitial_ = State::None;
};

class RecordedSystem : public SystemService {
public:
    void OpenURL(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

}  // namespace tiga
