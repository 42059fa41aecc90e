// A library opened by name while the game runs, for the services that the first frame need not wait for
// (sound, speech, downloads): the program starts without them and binds their functions once they load.
#pragma once

#include <memory>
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

}  // namespace tiga
