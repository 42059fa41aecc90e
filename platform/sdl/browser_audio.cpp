// The browser's sound and speech put into an engine: SDL2_mixer for clips on the page's audio, which the
// browser starts at the player's first touch, click or key; the browser's own voices for speech.
#include "platform/sdl/desktop_audio.h"

#include <memory>

#include "platform/engine.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/web/web_speech.h"

namespace tiga {

void DesktopAudio::install(Engine& engine) {
    Services& services = engine.services();
    auto sound = std::make_unique<SdlSound>(engine.log());
    sound_ = sound.get();
    services.speech = makeBrowserSpeech(engine.log());
    services.sound = std::move(sound);
}

void DesktopAudio::open() {
    if (sound_) sound_->open();
}

}  // namespace tiga
