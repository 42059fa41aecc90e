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

struct Loaded {
    std::optional<EspeakApi> api;
    std::string why;
};

}  // namespace

std::optional<EspeakApi> EspeakApi::load(const std::string& file, std::string& why) {
    std::unique_ptr<SharedLibrary> library = SharedLibrary::open(file, why);
    if (!library) return std::nullopt;
    EspeakApi api;
#define TIGA_BIND(prefix, name) library->bind(api.name, #prefix #name);
    TIGA_ESPEAK_FUNCTIONS(TIGA_BIND)
#undef TIGA_BIND
    if (!library->complete(why)) return std::nullopt;
    return api;
}

const EspeakApi* EspeakApi::process(std::string& why) {
    static const Loaded loaded = [] {
        Loaded l;
        l.api = load(soname, l.why);
        return l;
    }();  // a function's static: started once, the others wait
    why = loaded.why;
    return loaded.api ? &*loaded.api : nullptr;
}

}  // namespace tiga
