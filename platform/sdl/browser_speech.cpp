// The page's speech for the player: the browser's own voices, which need no sound channel of the game's.
#include <memory>

#include "platform/sdl/desktop_audio.h"
#include "platform/services.h"
#include "platform/web/web_speech.h"

namespace tiga {

std::unique_ptr<SpeechService> makePlatformSpeech(Log& log, SdlSound&) { return makeBrowserSpeech(log); }

}  // namespace tiga
