// Catching the sound library's and the display client's messages through their own handler hooks. Each
// library keeps one handler for the whole process, so the one SDL opens later is the one set here.
#include "platform/sdl/library_messages.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/shared_library.h"

namespace tiga {

namespace {

// Enough to say why sound did not start; a library that repeats itself stops being kept.
constexpr size_t kKeptLines = 64;

std::mutex caughtMutex;
std::vector<std::string> caught;

void keep(const char* source, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    std::string line = std::string(source) + ": " + text;
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
    std::lock_guard lock(caughtMutex);
    if (caught.size() < kKeptLines) caught.push_back(std::move(line));
}

// snd_lib_error_handler_t: the place in the library's sources is of no use to a player.
void alsaMessage(const char*, int, const char*, int, const char* format, ...) {
    va_list args;
    va_start(args, format);
    keep("the sound library", format, args);
    va_end(args);
}

// wl_log_func_t
void waylandMessage(const char* format, va_list args) { keep("the display client", format, args); }

using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using WaylandHandler = void (*)(const char*, va_list);

// The libraries whose handlers are ours: they stay loaded, as a handler must outlive every call SDL
// makes into them.
std::vector<std::unique_ptr<SharedLibrary>> opened;

// Opens `file` if it is installed and hands `handler` to its setter.
template <class Setter, class Handler>
void install(const char* file, const char* setterName, Handler handler) {
    std::string why;
    std::unique_ptr<SharedLibrary> library = SharedLibrary::open(file, why);
    if (!library) return;
    Setter* setter = nullptr;
    library->bind(setter, setterName);
    if (setter) setter(handler);
    opened.push_back(std::move(library));
}

}  // namespace

void catchLibraryMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        install<int(AlsaHandler)>("libasound.so.2", "snd_lib_error_set_handler", &alsaMessage);
        install<void(WaylandHandler)>("libwayland-client.so.0", "wl_log_set_handler_client", &waylandMessage);
    });
}

std::vector<std::string> takeLibraryMessages() {
    std::lock_guard lock(caughtMutex);
    return std::exchange(caught, {});
}

}  // namespace tiga
