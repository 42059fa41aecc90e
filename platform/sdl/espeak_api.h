// espeak-ng's functions as the speech calls them, opened with the dynamic loader on the speech thread,
// so that neither the first frame nor the game's thread pays for the library.
#pragma once

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <functional>
#include <optional>
#include <string>

namespace tiga {

struct EspeakApi {
    decltype(&espeak_ng_InitializePath) InitializePath = nullptr;
    decltype(&espeak_ng_Initialize) Initialize = nullptr;
    decltype(&espeak_ng_ClearErrorContext) ClearErrorContext = nullptr;
    decltype(&espeak_ng_InitializeOutput) InitializeOutput = nullptr;
    decltype(&espeak_ng_GetStatusCodeMessage) GetStatusCodeMessage = nullptr;
    decltype(&espeak_ng_GetSampleRate) GetSampleRate = nullptr;
    decltype(&espeak_ng_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&espeak_ng_Synthesize) Synthesize = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;

    // The name the speech opens the library by (read from the library at configure time).
    static constexpr const char* soname = TIGA_ESPEAK_SONAME;

    // The process's table, loaded by the first call from any thread and never again; null, with the
    // reason, when the library or a function is missing.
    static const EspeakApi* process(std::string& why);
    // A table of the library `file`, with every function found; nothing, with the reason, otherwise.
    static std::optional<EspeakApi> load(const std::string& file, std::string& why);
};

// Where a table comes from: the process's own in the game, a library that is not there in tests.
using EspeakLoad = std::function<const EspeakApi*(std::string& why)>;

}  // namespace tiga
