// SDL2_mixer's functions as the game calls them: opened with the dynamic loader on the desktop, so that
// the first frame does not pay for the library (and fluidsynth, jack and glib behind it); linked in the browser.
#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace tiga {

struct MixerApi {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&Mix_GroupChannel) GroupChannel = nullptr;
    decltype(&Mix_GroupChannels) GroupChannels = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_GroupOldest) GroupOldest = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;

    // The process's table, loaded by the first call from any thread (which waits while it loads, the
    // others with it) and never again; null, with the reason, when the library or a function is missing.
    static const MixerApi* process(std::string& why);

#ifndef __EMSCRIPTEN__
    // The name the game opens the library by (read from the library at configure time).
    static constexpr const char* soname = TIGA_SDL2_MIXER_SONAME;
    // A table of the library `file`, with every function found; nothing, with the reason, otherwise.
    static std::optional<MixerApi> load(const std::string& file, std::string& why);
#endif
};

// Where a table comes from: the process's own in the game, a library that is not there in tests.
using MixerLoad = std::function<const MixerApi*(std::string& why)>;

// A table loaded off the game's thread: on a thread of its own on the desktop; in the browser, whose
// table is linked in and costs nothing, at once.
class MixerLoader {
public:
    explicit MixerLoader(MixerLoad load) : load_(std::move(load)) {}
    ~MixerLoader() { wait(); }  // a game that quits while loading waits for the loader, not for ever
    MixerLoader(const MixerLoader&) = delete;
    MixerLoader& operator=(const MixerLoader&) = delete;

    void start();  // the first call only
    bool started() const { return started_; }
    // Whether loading has ended; from then on, api() is the table or null with why().
    bool done() const { return done_.load(std::memory_order_acquire); }
    void wait();  // until done, once started
    const MixerApi* api() const { return api_; }
    const std::string& why() const { return why_; }

private:
    void run();

    MixerLoad load_;
    const MixerApi* api_ = nullptr;
    std::string why_;
    bool started_ = false;
    std::atomic<bool> done_{false};
    std::thread thread_;  // last: it uses everything above
};

}  // namespace tiga
