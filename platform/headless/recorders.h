// Headless services that record what the game asked of them, for the runner and tests.
#pragma once

#include <string>
#include <vector>

#include "platform/services.h"

namespace tiga {

class RecordedSound : public SoundOutput {
public:
    void playOneShot(const AudioClip& clip, float volume, float pitch) override;
    void play(const void* source, const AudioClip& clip, float volume, float pitch, bool loop) override;
    void stop(const void*) override {}
    void setVolume(const void*, float) override {}
    struct Played {
        std::string clip;  // the clip's path under the content folder
        float volume, pitch;
        bool loop;
    };
    std::vector<Played> played;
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

// Adverts that load at once unless told to fail.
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
    int interstitialsShown = 0;
    AdRequest lastRequest;

private:
    State banner_ = State::None;
    State interstitial_ = State::None;
};

class RecordedSystem : public SystemService {
public:
    void OpenURL(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

}  // namespace tiga
