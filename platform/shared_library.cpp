// Libraries opened with the dynamic loader.
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace tiga {

// Loads a library and looks up its functions by name, noting failures for complete() to report
// after binding; RTLD_NOW makes unresolved functions fail here, not at their first call.
std::unique_ptr<SharedLibrary> SharedLibrary::open(const std::string& file, std::string& why) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* error = dlerror();
        why = file + " would not load: " + (error ? error : "no reason given");
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(file, handle));
}

void* SharedLibrary::symbol(const char* name) {
    void* found = dlsym(handle_, name);
    // Only the first miss is kept, so a whole table can be bound before one check.
    if (!found && firstMissing_.empty()) firstMissing_ = name;
    return found;
}

bool SharedLibrary::complete(std::string& why) const {
    if (firstMissing_.empty()) return true;
    why = file_ + " has no " + firstMissing_ + " (another version than the game was built for?)";
    return false;
}

}  // namespace tiga
