// espeak-ng's table, bound from the library by name.
#include "platform/sdl/espeak_api.h"

#include "platform/shared_library.h"

namespace tiga {

namespace {

// Every function of EspeakApi by its prefix and the rest of its name: the one list the table is bound from.
#define TIGA_ESPEAK_FUNCTIONS(F)                                                                                \
    F(espeak_ng_, InitializePath) F(espeak_ng_, Initialize) F(espeak_ng_, ClearErrorContext)                    \
    F(espeak_ng_, InitializeOutput) F(espeak_ng_, GetStatusCodeMessage) F(espeak_ng_, GetSampleRate)            \
    F(espeak_ng_, SetVoiceByName) F(espeak_ng_, Synthesize) F(espeak_, SetSynthCallback)

#define TIGA_COUNT(prefix, name) +1
static_assert(sizeof(EspeakApi) == (0 TIGA_ESPEAK_FUNCTIONS(TIGA_COUNT)) * sizeof(void (*)()),
              "a function of EspeakApi is missing from TIGA_ESPEAK_FUNCTIONS");
#undef TIGA_COUNT

LoadedFunctions<EspeakApi> loadTable(const std::string& file) {
    return loadFunctions<EspeakApi>(file, [](SharedLibrary& library, EspeakApi& api) {
#define TIGA_BIND(prefix, name) library.bind(api.name, #prefix #name);
        TIGA_ESPEAK_FUNCTIONS(TIGA_BIND)
#undef TIGA_BIND
    });
}

}  // namespace

std::optional<EspeakApi> EspeakApi::load(const std::string& file, std::string& why) {
    LoadedFunctions<EspeakApi> loaded = loadTable(file);
    why = loaded.why;
    return loaded.api;
}

const EspeakApi* EspeakApi::process(std::string& why) {
    static const LoadedFunctions<EspeakApi> loaded = loadTable(soname);  // a function's static: made once, the others wait
    return loaded.get(why);
}

}  // namespace tiga
