// Fetching a document by address in the background, polled by the frame until it has finished.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace tiga {

struct FetchOptions {
    std::filesystem::path contentDir;  // an address without a scheme is a file inside this folder
    float timeoutSeconds = 0;          // the whole fetch; 0 or less: no limit
    size_t maxBytes = size_t{16} << 20;
};

// One fetch. The worker fills it in and marks it done; the frame reads it only once done.
class Fetch {
public:
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Empty when the fetch went well. Otherwise it contains "HTTP <status>" for a final status other than
    // 2xx, "Host Not Found" for a name that does not resolve, and "Failed" for everything else. A fetch
    // with an error failed: its text is no document, whatever it holds.
    const std::string& error() const { return error_; }
    // The reply's body, also when the server answered with an error status (for a test to look at).
    const std::string& text() const { return text_; }

    // ---- the worker's side
    void finish(std::string error, std::string text);
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }

private:
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
    std::string error_;
    std::string text_;
};

class Downloader {
public:
    virtual ~Downloader() = default;
    // Starts fetching `address` (http, https, file, or a path relative to the content folder). A downloader
    // that goes cancels its fetches and waits for them a moment at most.
    virtual std::shared_ptr<const Fetch> start(const std::string& address, const FetchOptions& options) = 0;
    // Waits until every fetch started so far has finished. The headless runner calls it between
    // frames so that a scenario never depends on how fast the machine fetches; the game never does.
    virtual void settle() = 0;
};

// The platform's own downloader: libcurl on the desktop, the browser's fetch in the web build.
std::unique_ptr<Downloader> makePlatformDownloader();

}  // namespace tiga
