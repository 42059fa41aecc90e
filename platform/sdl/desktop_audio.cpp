// The player's sound and speech put into an engine.
#include "platform/sdl/desktop_audio.h"

#include <memory>

#include "platform/engine.h"
#include "platform/sdl/sdl_sound.h"

namespace tiga {

void DesktopAudio::install(Engine& engine) {
    Services& services = engine.services();
    // Speech plays through the sound's reserved channel, so it goes before the sound does: the
    // services are destroyed in reverse order of their fields, speech first.
    auto sound = std::make_unique<SdlSound>(engine.log());
    sound_ = sound.get();
    services.speech = makePlatformSpeech(engine.log(), *sound);
    speech_ = dynamic_cast<StartsLate*>(services.speech.get());
    services.sound = std::move(sound);
}

void DesktopAudio::startLoading() {
    if (sound_) sound_->startLoading();
}

void DesktopAudio::update() {
    if (sound_) sound_->update();
    if (speech_) speech_->onFrame();
}

bool DesktopAudio::waitUntilReady() {
    bool open = sound_ && sound_->waitUntilReady();
    if (speech_) speech_->waitUntilReady();
    return open;
}

}  // namespace tiga
