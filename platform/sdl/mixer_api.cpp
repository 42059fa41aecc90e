// The mixer's table: bound from SDL2_mixer by name on the desktop, from the linked library in the browser.
#include "platform/sdl/mixer_api.h"

#ifndef __EMSCRIPTEN__
#include "platform/shared_library.h"
#endif

namespace tiga {

namespace {

// Every function of MixerApi by its name without "Mix_": the one list that both builds fill it from.
#define TIGA_MIXER_FUNCTIONS(F)                                                                                   \
    F(OpenAudio) F(CloseAudio) F(QuerySpec) F(AllocateChannels) F(ReserveChannels) F(GroupChannel)                \
    F(GroupChannels) F(GroupAvailable) F(GroupOldest) F(LoadWAV) F(QuickLoad_RAW) F(FreeChunk) F(PlayChannel)     \
    F(HaltChannel) F(Volume) F(Playing) F(GetChunk)

#define TIGA_COUNT(name) +1
static_assert(sizeof(MixerApi) == (0 TIGA_MIXER_FUNCTIONS(TIGA_COUNT)) * sizeof(void (*)()),
              "a function of MixerApi is missing from TIGA_MIXER_FUNCTIONS");
#undef TIGA_COUNT

struct Loaded {
    std::optional<MixerApi> api;
    std::string why;
};

#ifdef __EMSCRIPTEN__

Loaded loadProcessTable() {
    MixerApi api;
#define TIGA_LINK(name) api.name = &Mix_##name;
    TIGA_MIXER_FUNCTIONS(TIGA_LINK)
#undef TIGA_LINK
    return {api, {}};
}

#else

Loaded loadProcessTable() {
    Loaded loaded;
    loaded.api = MixerApi::load(MixerApi::soname, loaded.why);
    return loaded;
}

#endif

}  // namespace

#ifndef __EMSCRIPTEN__

std::optional<MixerApi> MixerApi::load(const std::string& file, std::string& why) {
    std::unique_ptr<SharedLibrary> library = SharedLibrary::open(file, why);
    if (!library) return std::nullopt;
    MixerApi api;
#define TIGA_BIND(name) library->bind(api.name, "Mix_" #name);
    TIGA_MIXER_FUNCTIONS(TIGA_BIND)
#undef TIGA_BIND
    if (!library->complete(why)) return std::nullopt;
    return api;
}

#endif

const MixerApi* MixerApi::process(std::string& why) {
    static const Loaded loaded = loadProcessTable();  // a function's static: started once, the others wait
    why = loaded.why;
    return loaded.api ? &*loaded.api : nullptr;
}

void MixerLoader::start() {
    if (started_) return;
    started_ = true;
#ifdef __EMSCRIPTEN__
    run();
#else
    thread_ = std::thread([this] { run(); });
#endif
}

void MixerLoader::wait() {
    if (thread_.joinable()) thread_.join();
}

void MixerLoader::run() {
    api_ = load_(why_);
    done_.store(true, std::memory_order_release);
}

}  // namespace tiga
