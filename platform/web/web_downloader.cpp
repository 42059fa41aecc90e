// The browser's downloader: web addresses through emscripten_fetch, files of the content folder read at
// once from the page's file system. Nothing runs on a thread of its own: fetches finish in the browser's
// event loop, between frames.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "platform/address_fetch.h"

namespace tiga {

namespace {

EM_JS(int, tiga_page_can_fetch, (), { return typeof XMLHttpRequest !== 'undefined'; });

class BrowserDownloader;

struct Pending {
    BrowserDownloader* owner;
    std::shared_ptr<Fetch> fetch;
    size_t maxBytes;
    emscripten_fetch_t* handle = nullptr;
    bool closing = false;  // closed by the downloader: the browser calls back once more from inside the close
};

// The same texts as the desktop's: "HTTP <status> <reason>" for an error reply, "Failed: ..." otherwise.
FetchOutcome outcomeOf(const emscripten_fetch_t& reply, size_t maxBytes, bool succeeded) {
    std::string body = reply.data ? std::string(reply.data, static_cast<size_t>(reply.numBytes)) : std::string();
    if (reply.status >= 400) {
        std::string reason(reply.statusText, strnlen(reply.statusText, sizeof reply.statusText));
        return {"HTTP " + std::to_string(reply.status) + (reason.empty() ? "" : " " + reason), std::move(body)};
    }
    if (!succeeded) return fetchFailure(reply.status == 0 ? "no reply (no network, or the server does not let this page read it)"
                                                          : "the transfer did not finish");
    if (body.size() > maxBytes) return tooLargeFailure(maxBytes);
    return {{}, std::move(body)};
}

class BrowserDownloader final : public Downloader {
public:
    ~BrowserDownloader() override {
        auto pending = pending_;
        for (Pending* p : pending) {
            p->closing = true;
            emscripten_fetch_close(p->handle);  // calls back at once with the fetch aborted
        }
    }

    std::shared_ptr<const Fetch> start(const std::string& address, const FetchOptions& options) override {
        auto fetch = std::make_shared<Fetch>();
        FetchOutcome outcome;
        switch (addressKindOf(address)) {
            case AddressKind::Content: outcome = readContentFile(address, options, *fetch); break;
            case AddressKind::Web:
                if (tiga_page_can_fetch()) {
                    startWeb(address, options, fetch);
                    return fetch;
                }
                outcome = fetchFailure("this build has no network");
                break;
            case AddressKind::File: outcome = fetchFailure("a page reads no file: addresses; name a file inside the content folder"); break;
            case AddressKind::Unsupported: outcome = unsupportedAddress(); break;
        }
        fetch->finish(std::move(outcome.error), std::move(outcome.text));
        return fetch;
    }

    // Fetches finish between frames, in the browser's own loop; nothing here can wait for them.
    void settle() override {}

private:
    static void finished(emscripten_fetch_t* reply, bool succeeded) {
        auto* p = static_cast<Pending*>(reply->userData);
        FetchOutcome outcome = p->closing ? fetchFailure("cancelled") : outcomeOf(*reply, p->maxBytes, succeeded);
        p->fetch->finish(std::move(outcome.error), std::move(outcome.text));
        bool closing = p->closing;
        p->owner->pending_.erase(p);
        delete p;
        if (!closing) emscripten_fetch_close(reply);
    }
    static void succeeded(emscripten_fetch_t* reply) { finished(reply, true); }
    static void failed(emscripten_fetch_t* reply) { finished(reply, false); }

    void startWeb(const std::string& address, const FetchOptions& options, const std::shared_ptr<Fetch>& fetch) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        if (options.timeoutSeconds > 0) attr.timeoutMSecs = static_cast<unsigned long>(options.timeoutSeconds * 1000);
        auto* p = new Pending{this, fetch, options.maxBytes};
        attr.userData = p;
        attr.onsuccess = &BrowserDownloader::succeeded;
        attr.onerror = &BrowserDownloader::failed;
        pending_.insert(p);
        emscripten_fetch_t* handle = emscripten_fetch(&attr, address.c_str());
        if (pending_.count(p)) p->handle = handle;  // it may have failed, and been freed, already
    }

    std::set<Pending*> pending_;
};

}  // namespace

std::unique_ptr<Downloader> makePlatformDownloader() { return std::make_unique<BrowserDownloader>(); }

}  // namespace tiga
