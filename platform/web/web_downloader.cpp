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

// emscripten_fetch_close frees a transfer without stopping it, and its request would go on writing into
// the freed record; aborted here first, it ends at once and writes nothing after.
EM_JS(void, tiga_fetch_abort, (unsigned id), {
    var request = Fetch.xhrs[id - 1];
    if (request) request.abort();
});

class BrowserDownloader;

struct Pending {
    BrowserDownloader* owner;  // none once the downloader is gone: the reply still ends the fetch
    std::shared_ptr<Fetch> fetch;
    size_t maxBytes;
    float timeoutSeconds;
    double startedMs;
    bool answered = false;  // closing a transfer that has not ended calls back once more
};

// The same texts as the desktop's: "HTTP <status> <reason>" for a final status other than 2xx (status 0 is
// no reply at all), "Failed: ..." otherwise. The quiz plays no reply of a failed fetch, on either.
FetchOutcome outcomeOf(const emscripten_fetch_t& reply, const Pending& p, bool succeeded) {
    std::string body = reply.data ? std::string(reply.data, static_cast<size_t>(reply.numBytes)) : std::string();
    if (reply.status != 0 && (reply.status < 200 || reply.status >= 300)) {
        std::string reason(reply.statusText, strnlen(reply.statusText, sizeof reply.statusText));
        return {"HTTP " + std::to_string(reply.status) + (reason.empty() ? "" : " " + reason), std::move(body)};
    }
    if (body.size() > p.maxBytes) return tooLargeFailure(p.maxBytes);
    if (succeeded) return {{}, std::move(body)};
    // The browser tells a timeout from a lost connection only by the time it took.
    bool timedOut = p.timeoutSeconds > 0 && emscripten_get_now() - p.startedMs >= p.timeoutSeconds * 1000.0 - 50;
    if (timedOut) return timeoutFailure(p.timeoutSeconds);
    return fetchFailure("no reply (no network, or the server does not let this page read it)");
}

class BrowserDownloader final : public Downloader {
public:
    // Transfers under way are left to end on their own; what they finish, nobody reads any more.
    ~BrowserDownloader() override {
        for (Pending* p : pending_) p->owner = nullptr;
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
    static void answer(emscripten_fetch_t* reply, FetchOutcome outcome) {
        auto* p = static_cast<Pending*>(reply->userData);
        if (p->answered) return;
        p->answered = true;
        p->fetch->finish(std::move(outcome.error), std::move(outcome.text));
        if (p->owner) p->owner->pending_.erase(p);
        emscripten_fetch_close(reply);
        delete p;
    }
    static void succeeded(emscripten_fetch_t* reply) {
        const auto& p = *static_cast<Pending*>(reply->userData);
        if (!p.answered) answer(reply, outcomeOf(*reply, p, true));
    }
    static void failed(emscripten_fetch_t* reply) {
        const auto& p = *static_cast<Pending*>(reply->userData);
        if (!p.answered) answer(reply, outcomeOf(*reply, p, false));
    }
    // A reply that says, or shows, it is larger than the cap is stopped there, not read to its end.
    static void progressed(emscripten_fetch_t* reply) {
        const auto& p = *static_cast<Pending*>(reply->userData);
        if (p.answered || (reply->totalBytes <= p.maxBytes && reply->dataOffset <= p.maxBytes)) return;
        tiga_fetch_abort(reply->id);
        answer(reply, tooLargeFailure(p.maxBytes));
    }

    void startWeb(const std::string& address, const FetchOptions& options, const std::shared_ptr<Fetch>& fetch) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        if (options.timeoutSeconds > 0) attr.timeoutMSecs = static_cast<unsigned long>(options.timeoutSeconds * 1000);
        auto* p = new Pending{this, fetch, options.maxBytes, options.timeoutSeconds, emscripten_get_now()};
        attr.userData = p;
        attr.onsuccess = &BrowserDownloader::succeeded;
        attr.onerror = &BrowserDownloader::failed;
        attr.onprogress = &BrowserDownloader::progressed;
        pending_.insert(p);
        // It may have ended already (a refused address); if it could not even start, nothing calls back.
        if (!emscripten_fetch(&attr, address.c_str()) && pending_.count(p)) {
            pending_.erase(p);
            fetch->finish(kFetchFailed + "the transfer could not start", {});
            delete p;
        }
    }

    std::set<Pending*> pending_;
};

}  // namespace

std::unique_ptr<Downloader> makePlatformDownloader() { return std::make_unique<BrowserDownloader>(); }

}  // namespace tiga
