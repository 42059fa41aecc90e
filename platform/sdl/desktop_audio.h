// The player's sound and speech put into an engine: SDL2_mixer for clips, and the build's speech. Both
// start after the first frame: their libraries load off the game's thread, and what the game asks of
// them before that waits.
#pragma once

#include <memory>

namespace tiga {

class Engine;
class Log;
class SdlSound;
class SpeechService;

// The build's own speech: espeak-ng heard through `sound` on the desktop (platform/sdl/espeak_speech.cpp),
// the browser's voices in a page (platform/sdl/browser_speech.cpp).
std::unique_ptr<SpeechService> makePlatformSpeech(Log& log, SdlSound& sound);

// A speech that gets ready in the background: it is given the game thread's turn each frame, to log
// what its thread ran into. (The browser's speech needs none.)
class StartsLate {
public:
    virtual void onFrame() = 0;
    virtual void waitUntilReady() = 0;  // tests

protected:
    ~StartsLate() = default;
};

class DesktopAudio {
public:
    // Replaces the engine's sound and speech services, which the engine owns from here on. Loads nothing
    // and opens no device: what they are asked for waits.
    void install(Engine& engine);
    // Once the first frame is on screen: SDL2_mixer loads on a thread of its own, and the speech
    // (espeak-ng on its own thread) follows once the device is open.
    void startLoading();
    // Every frame: opens the device once the library is there and plays what waited; next to free after.
    void update();
    // Until the sound and the speech are ready or known missing (tests); whether the device opened.
    bool waitUntilReady();

private:
    SdlSound* sound_ = nullptr;     // owned by the engine's services
    StartsLate* speech_ = nullptr;  // likewise; none in the browser
};

}  // namespace tiga
