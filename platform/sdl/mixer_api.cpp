// The mixer's table: bound from SDL2_mixer by name on the desktop, from the linked library in the browser.
#include "platform/sdl/mixer_api.h"

#include "platform/shared_library.h"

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

#ifdef __EMSCRIPTEN__

LoadedFunctions<MixerApi> loadProcessTable() {
    MixerApi api;
#define TIGA_LINK(name) api.name = &Mix_##name;
    TIGA_MIXER_FUNCTIONS(TIGA_LINK)
#undef TIGA_LINK
    return {api, {}};
}

#else

LoadedFunctions<MixerApi> loadTable(const std::string& file) {
    return loadFunctions<MixerApi>(file, [](SharedLibrary& library, MixerApi& api) {
#define TIGA_BIND(name) library.bind(api.name, "Mix_" #name);
        TIGA_MIXER_FUNCTIONS(TIGA_BIND)
#undef TIGA_BIND
    });
}

LoadedFunctions<MixerApi> loadProcessTable() { return loadTable(MixerApi::soname); }

#endif

}  // namespace

#ifndef __EMSCRIPTEN__

std::optional<MixerApi> MixerApi::load(const std::string& file, std::string& why) {
    LoadedFunctions<MixerApi> loaded = loadTable(file);
    why = loaded.why;
    return loaded.api;
}

#endif

const MixerApi* MixerApi::process(std::string& why) {
    static const LoadedFunctions<MixerApi> loaded = loadProcessTable();  // a function's static: made once, the others wait
    return loaded.get(why);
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
