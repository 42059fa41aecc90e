// Holding a preference store while it is read and written again, so that two Tiga processes saving at
// the same moment each keep the other's change. The browser keeps one store per page and holds none.
#pragma once

#include <filesystem>
#include <string>

namespace tiga {

class StoreLock {
public:
    // Takes the lock on `lockFile`, made if it is missing, waiting while another process holds it, for
    // two seconds at most. Not held, with `error` saying why, when it cannot be had; on the browser never
    // held and never an error.
    StoreLock(const std::filesystem::path& lockFile, std::string& error);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace tiga
