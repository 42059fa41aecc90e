// A library opened by name while the game runs, for the services that the first frame need not wait for
// (sound, speech, downloads): the program starts without them and binds their functions once they load.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace tiga {

class SharedLibrary {
public:
    // Opens the library by its file name (its soname, "libcurl.so.4"); nullptr with the loader's reason.
    // An opened library stays in the process until it ends: its threads and atexit handlers may outlive us.
    static std::unique_ptr<SharedLibrary> open(const std::string& file, std::string& why);

    // Binds `function` to the library's symbol `name`; a missing one leaves it null and is remembered.
    template <class F>
    void bind(F*& function, const char* name) {
        function = reinterpret_cast<F*>(symbol(name));
    }
    // Every symbol bound so far was found; otherwise `why` names the first that was not.
    bool complete(std::string& why) const;

    const std::string& file() const { return file_; }

private:
    SharedLibrary(std::string file, void* handle) : file_(std::move(file)), handle_(handle) {}
    void* symbol(const char* name);

    std::string file_;
    void* handle_;
    std::string firstMissing_;
};

// A table of a library's functions as it was loaded: the table, or why there is none.
template <class Api>
struct LoadedFunctions {
    std::optional<Api> api;
    std::string why;

    // The table, or null with the reason in `reason`.
    const Api* get(std::string& reason) const {
        if (!api) reason = why;
        return api ? &*api : nullptr;
    }
};

// Opens `file` and fills a table of its functions with `bind(library, table)`; the reason in place of the
// table when the library or one of its functions is missing.
template <class Api, class Bind>
LoadedFunctions<Api> loadFunctions(const std::string& file, Bind bind) {
    LoadedFunctions<Api> loaded;
    std::unique_ptr<SharedLibrary> library = SharedLibrary::open(file, loaded.why);
    if (!library) return loaded;
    Api api{};
    bind(*library, api);
    if (library->complete(loaded.why)) loaded.api = api;
    return loaded;
}

}  // namespace tiga
