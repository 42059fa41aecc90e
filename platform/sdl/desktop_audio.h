// The player's sound and speech put into an engine: SDL2_mixer for clips, and the build's speech.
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

class DesktopAudio {
public:
    // Replaces the engine's sound and speech services; the engine owns them from here on.
    void install(Engine& engine);
    // Opens the sound device (after the first frame is on screen, so it does not delay the start).
    void open();

private:
    SdlSound* sound_ = nullptr;  // owned by the engine's services
};

}  // namespace tiga
