// The services a game reaches beyond the scene: sound output, speech, adverts and the system's browser.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/advert_service.h"
#include "platform/download.h"

namespace tiga {

struct AudioClip;

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // A clip played once, over whatever plays already.
    virtual void playOneShot(const AudioClip& clip, float volume, float pitch) = 0;
    // The one clip of an audio player (`source` names it), looped or not.
    virtual void play(const void* source, const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void stop(const void* source) = 0;
    virtual void setVolume(const void* source, float volume) = 0;
};

class SpeechService {
public:
    virtual ~SpeechService() = default;
    virtual void Initialize(const std::string& locale) = 0;
    virtual void Speak(const std::string& text) = 0;  // queued after what is being said
    virtual void Stop() = 0;
};

class SystemService {
public:
    virtual ~SystemService() = default;
    virtual void OpenURL(const std::string& address) = 0;
};

struct Services {
    std::unique_ptr<SoundOutput> sound;
    std::unique_ptr<SpeechService> speech;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<SystemService> system;
    std::unique_ptr<Downloader> download;

    // Recorders that the runner and tests read back.
    static Services headless();
};

}  // namespace tiga
