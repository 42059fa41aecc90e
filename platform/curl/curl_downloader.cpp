// The downloader on libcurl: each fetch in a worker thread, cancelled when the downloader goes, and waited
// for a moment at most.
// libcurl is loaded by the first worker that needs it, never by the frame (platform/curl/curl_api.h).
#include "platform/curl/curl_downloader.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/address_fetch.h"
#include "platform/curl/curl_api.h"
#include "platform/curl/fetch_workers.h"

namespace tiga {

namespace {

// ---- transfers through curl

struct CurlEasyDeleter {
    const CurlApi* curl;
    void operator()(CURL* easy) const { curl->easy_cleanup(easy); }
};
struct CurlMultiDeleter {
    const CurlApi* curl;
    void operator()(CURLM* multi) const { curl->multi_cleanup(multi); }
};
struct CurlUrlDeleter {
    const CurlApi* curl;
    void operator()(CURLU* url) const { curl->url_cleanup(url); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

// The multi handle a worker waits in, for the frame to wake it. The worker makes and frees the handle
// (only a worker loads libcurl) and shows it here meanwhile, under the lock, so that it is never woken
// once freed.
class Wakeup {
public:
    // The frame's side, after cancelling the fetch: a worker that shows its handle later sees the cancel.
    void wake() {
        std::lock_guard lock(mutex_);
        if (multi_) curl_->multi_wakeup(multi_);
    }

    // The worker's side: the handle is shown while this lives.
    class Showing {
    public:
        Showing(Wakeup& wakeup, const CurlApi& curl, CURLM* multi) : wakeup_(wakeup) { wakeup_.show(&curl, multi); }
        ~Showing() { wakeup_.show(nullptr, nullptr); }
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;

    private:
        Wakeup& wakeup_;
    };

private:
    void show(const CurlApi* curl, CURLM* multi) {
        std::lock_guard lock(mutex_);
        curl_ = curl;
        multi_ = multi;
    }

    std::mutex mutex_;
    const CurlApi* curl_ = nullptr;
    CURLM* multi_ = nullptr;
};

struct Transfer {
    const Fetch& fetch;
    size_t maxBytes;
    std::string body;
    bool overCap = false;
    bool outOfMemory = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Counted here as well as by the size option: a server need not say how long its reply is, and the
    // option only sees the compressed length.
    if (bytes > transfer.maxBytes - transfer.body.size()) {
        transfer.overCap = true;
        return 0;
    }
    try {
        transfer.body.append(data, bytes);
    } catch (const std::bad_alloc&) {
        transfer.outOfMemory = true;
        return 0;
    }
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const Transfer*>(user)->fetch.cancelled() ? 1 : 0;
}

void setTimeout(const CurlApi& curl, CURL* easy, float seconds) {
    if (seconds <= 0) return;
    const long ms = std::max(1L, static_cast<long>(static_cast<double>(seconds) * 1000.0));
    setOption<CURLOPT_TIMEOUT_MS>(curl, easy, ms);
    setOption<CURLOPT_CONNECTTIMEOUT_MS>(curl, easy, ms);
}

void setOptions(const CurlApi& curl, CURL* easy, const std::string& address, const FetchOptions& options,
                Transfer& transfer) {
    // file: addresses never come here (they are read as files are, address_fetch.h), nor may a redirect lead
    // to one: curl would open a named pipe there and wait in the kernel, past any cancel.
    setOption<CURLOPT_URL>(curl, easy, address.c_str());
    setOption<CURLOPT_PROTOCOLS_STR>(curl, easy, "http,https");
    setOption<CURLOPT_REDIR_PROTOCOLS_STR>(curl, easy, "http,https");
    setOption<CURLOPT_FOLLOWLOCATION>(curl, easy, 1L);
    setOption<CURLOPT_MAXREDIRS>(curl, easy, 5L);
    setOption<CURLOPT_SSL_VERIFYPEER>(curl, easy, 1L);
    setOption<CURLOPT_SSL_VERIFYHOST>(curl, easy, 2L);
    // Worker threads must not have curl use signals (for its resolver timeouts) behind the game's back.
    setOption<CURLOPT_NOSIGNAL>(curl, easy, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A cancelled fetch still resolving a name leaves the resolver's thread to end alone, rather than
    // waiting for it (a silent name server holds it for many seconds).
    setOption<CURLOPT_QUICK_EXIT>(curl, easy, 1L);
#endif
    setOption<CURLOPT_USERAGENT>(curl, easy, "Tiga/" TIGA_VERSION);
    setOption<CURLOPT_ACCEPT_ENCODING>(curl, easy, "");
    const auto cap = static_cast<curl_off_t>(
        std::min<unsigned long long>(options.maxBytes, std::numeric_limits<curl_off_t>::max()));
    setOption<CURLOPT_MAXFILESIZE_LARGE>(curl, easy, cap);
    setTimeout(curl, easy, options.timeoutSeconds);
    setOption<CURLOPT_WRITEFUNCTION>(curl, easy, &onBody);
    setOption<CURLOPT_WRITEDATA>(curl, easy, static_cast<void*>(&transfer));
    setOption<CURLOPT_NOPROGRESS>(curl, easy, 0L);
    setOption<CURLOPT_XFERINFOFUNCTION>(curl, easy, &onProgress);
    setOption<CURLOPT_XFERINFODATA>(curl, easy, static_cast<void*>(&transfer));
}

// Drives the transfer on the fetch's own multi handle, so that the destructor can wake a worker that waits
// on a silent server instead of leaving it until curl's next progress call.
CURLcode perform(const CurlApi& curl, CURLM* multi, CURL* easy, const Fetch& fetch) {
    if (curl.multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
    int running = 1;
    CURLMcode status = CURLM_OK;
    while (running > 0 && status == CURLM_OK && !fetch.cancelled()) {
        status = curl.multi_perform(multi, &running);
        if (running > 0 && status == CURLM_OK) status = curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    CURLcode result = status == CURLM_OK ? CURLE_ABORTED_BY_CALLBACK : CURLE_FAILED_INIT;
    int queued = 0;
    while (CURLMsg* message = curl.multi_info_read(multi, &queued))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
    curl.multi_remove_handle(multi, easy);
    return result;
}

// The host that failed to resolve: the last address tried, which after a redirect is not the one asked for.
std::string hostOf(const CurlApi& curl, CURL* easy) {
    char* last = nullptr;
    getInfo<CURLINFO_EFFECTIVE_URL>(curl, easy, &last);
    CurlUrl url(curl.url(), {&curl});
    char* host = nullptr;
    if (!last || !url || curl.url_set(url.get(), CURLUPART_URL, last, 0) != CURLUE_OK ||
        curl.url_get(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
        return "(unknown)";
    std::string name = host;
    curl.free(host);
    return name;
}

std::string reasonPhrase(long status) {
    switch (status) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 410: return "Gone";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return {};
    }
}

std::string statusError(long status) {
    const std::string reason = reasonPhrase(status);
    return "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
}

FetchOutcome describe(const CurlApi& curl, CURLcode result, CURL* easy, Transfer& transfer,
                      const FetchOptions& options) {
    if (result == CURLE_OK) {
        long status = 0;
        getInfo<CURLINFO_RESPONSE_CODE>(curl, easy, &status);
        const bool success = status >= 200 && status < 300;
        return {success ? std::string() : statusError(status), std::move(transfer.body)};
    }
    if (result == CURLE_COULDNT_RESOLVE_HOST || result == CURLE_COULDNT_RESOLVE_PROXY)
        return {"Host Not Found: " + hostOf(curl, easy), {}};
    // curl has a connect timeout of its own when none is asked for.
    if (result == CURLE_OPERATION_TIMEDOUT && options.timeoutSeconds > 0)
        return timeoutFailure(options.timeoutSeconds);
    if (result == CURLE_FILESIZE_EXCEEDED || transfer.overCap) return tooLargeFailure(options.maxBytes);
    if (transfer.outOfMemory) return fetchFailure("out of memory");
    if (result == CURLE_ABORTED_BY_CALLBACK) return fetchFailure("cancelled");
    return fetchFailure(curl.easy_strerror(result));
}

// What a worker is given: the fetch, the library to fetch through and where the frame can wake it. The
// worker shares them, so that one left behind at quitting still has them (platform/curl/fetch_workers.h).
struct Job {
    std::shared_ptr<Fetch> fetch;
    CurlLibrary* library;
    std::shared_ptr<Wakeup> wakeup;
};

FetchOutcome fetchThroughCurl(const Job& job, const std::string& address, const FetchOptions& options) {
    std::string why;
    const CurlApi* curl = job.library->load(why);
    if (!curl) return fetchFailure("downloads are off: " + why);
    CurlMulti multi(curl->multi_init(), {curl});
    CurlEasy easy(curl->easy_init(), {curl});
    if (!multi || !easy) return fetchFailure("cannot set up the transfer");
    Transfer transfer{*job.fetch, options.maxBytes, {}};
    setOptions(*curl, easy.get(), address, options, transfer);
    const Wakeup::Showing showing(*job.wakeup, *curl, multi.get());
    const CURLcode result = perform(*curl, multi.get(), easy.get(), *job.fetch);
    return describe(*curl, result, easy.get(), transfer, options);
}

FetchOutcome fetchAddress(const Job& job, const std::string& address, const FetchOptions& options) {
    switch (addressKindOf(address)) {
        case AddressKind::Web: return fetchThroughCurl(job, address, options);
        case AddressKind::File: return readFileAddress(address, options, *job.fetch);
        case AddressKind::Content: return readContentFile(address, options, *job.fetch);
        case AddressKind::Unsupported: break;
    }
    return unsupportedAddress();
}

void runJob(const Job& job, const std::string& address, const FetchOptions& options) {
    FetchOutcome outcome;
    try {
        outcome = fetchAddress(job, address, options);
    } catch (const std::exception& e) {
        outcome = fetchFailure(e.what());
    }
    job.fetch->finish(std::move(outcome.error), std::move(outcome.text));
}

// ---- the downloader

// How long quitting waits for fetches that were told to stop. They stop within a few milliseconds (curl
// is woken, a file read looks between chunks); one that does not is left behind.
constexpr std::chrono::milliseconds kQuitWait{1000};

class CurlDownloader final : public Downloader {
public:
    explicit CurlDownloader(CurlLibrary& library) : library_(library) {}
    CurlDownloader(const CurlDownloader&) = delete;
    CurlDownloader& operator=(const CurlDownloader&) = delete;
    // Every fetch is told first; the workers (a member, so after this) then wait for them together.
    ~CurlDownloader() override {
        for (const Job& job : live_) {
            job.fetch->cancel();
            job.wakeup->wake();
        }
    }

    std::shared_ptr<const Fetch> start(const std::string& address, const FetchOptions& options) override;
    void settle() override { workers_.settle(); }

private:
    CurlLibrary& library_;
    std::vector<Job> live_;  // the fetches not yet done, as of the last start()
    FetchWorkers workers_{kQuitWait};
};

std::shared_ptr<const Fetch> CurlDownloader::start(const std::string& address, const FetchOptions& options) {
    std::erase_if(live_, [](const Job& job) { return job.fetch->isDone(); });
    Job job{std::make_shared<Fetch>(), &library_, std::make_shared<Wakeup>()};
    std::string why;
    if (!workers_.start([job, address, options] { runJob(job, address, options); }, why)) {
        job.fetch->finish(kFetchFailed + "cannot start a worker (" + why + ")", {});
        return job.fetch;
    }
    live_.push_back(job);
    return job.fetch;
}

}  // namespace

std::unique_ptr<Downloader> makeCurlDownloader(CurlLibrary& library) {
    return std::make_unique<CurlDownloader>(library);
}
std::unique_ptr<Downloader> makeCurlDownloader() { return makeCurlDownloader(systemCurl()); }
std::unique_ptr<Downloader> makePlatformDownloader() { return makeCurlDownloader(); }

}  // namespace tiga
