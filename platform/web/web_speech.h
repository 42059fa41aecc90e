// Speech in the browser: the page's own voices (the Web Speech API), which queue what they are given.
#pragma once

#include <memory>

#include "platform/services.h"

namespace tiga {

class Log;

// Every text is also kept in the page's list `Module.tigaSpoken`, so that a test of the page in a browser
// with no sound can read back what was said. Without speech in the browser the list is all there is.
std::unique_ptr<SpeechService> makeBrowserSpeech(Log& log);

}  // namespace tiga
