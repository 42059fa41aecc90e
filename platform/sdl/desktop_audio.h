// The desktop's sound and speech put into an engine: SDL2_mixer for clips, espeak-ng for speech.
#pragma once

namespace tiga {

class Engine;
class SdlSound;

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
