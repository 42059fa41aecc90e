// The downloader on libcurl: each fetch in a worker thread, cancelled and joined when the downloader goes.
#include "platform/curl/curl_downloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/address_fetch.h"

namespace tiga {

namespace {

// ---- transfers through curl

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlEasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlMultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;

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

void setTimeout(CURL* easy, float seconds) {
    if (seconds <= 0) return;
    const long ms = std::max(1L, static_cast<long>(static_cast<double>(seconds) * 1000.0));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
}

void setOptions(CURL* easy, const std::string& address, AddressKind kind, const FetchOptions& options,
                Transfer& transfer) {
    const char* protocols = kind == AddressKind::File ? "file" : "http,https";
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Worker threads must not have curl use signals (for its resolver timeouts) behind the game's back.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tiga/" TIGA_VERSION);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    const auto cap = static_cast<curl_off_t>(
        std::min<unsigned long long>(options.maxBytes, std::numeric_limits<curl_off_t>::max()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, cap);
    setTimeout(easy, options.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
}

// Drives the transfer on the fetch's own multi handle, so that the destructor can wake a worker that waits
// on a silent server instead of leaving it until curl's next progress call.
CURLcode perform(CURLM* multi, CURL* easy, const Fetch& fetch) {
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
    int running = 1;
    CURLMcode status = CURLM_OK;
    while (running > 0 && status == CURLM_OK && !fetch.cancelled()) {
        status = curl_multi_perform(multi, &running);
        if (running > 0 && status == CURLM_OK) status = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    CURLcode result = status == CURLM_OK ? CURLE_ABORTED_BY_CALLBACK : CURLE_FAILED_INIT;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
    curl_multi_remove_handle(multi, easy);
    return result;
}

// The host that failed to resolve: the last address tried, which after a redirect is not the one asked for.
std::string hostOf(CURL* easy) {
    char* last = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &last);
    std::unique_ptr<CURLU, CurlUrlDeleter> url(curl_url());
    char* host = nullptr;
    if (!last || !url || curl_url_set(url.get(), CURLUPART_URL, last, 0) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
        return "(unknown)";
    std::string name = host;
    curl_free(host);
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

FetchOutcome describe(CURLcode result, CURL* easy, Transfer& transfer, const FetchOptions& options) {
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return {status >= 400 ? statusError(status) : std::string(), std::move(transfer.body)};
    }
    if (result == CURLE_COULDNT_RESOLVE_HOST || result == CURLE_COULDNT_RESOLVE_PROXY)
        return {"Host Not Found: " + hostOf(easy), {}};
    // curl has a connect timeout of its own when none is asked for.
    if (result == CURLE_OPERATION_TIMEDOUT && options.timeoutSeconds > 0)
        return timeoutFailure(options.timeoutSeconds);
    if (result == CURLE_FILESIZE_EXCEEDED || transfer.overCap) return tooLargeFailure(options.maxBytes);
    if (transfer.outOfMemory) return fetchFailure("out of memory");
    if (result == CURLE_ABORTED_BY_CALLBACK) return fetchFailure("cancelled");
    return fetchFailure(curl_easy_strerror(result));
}

FetchOutcome fetchThroughCurl(CURLM* multi, const std::string& address, AddressKind kind, const FetchOptions& options,
                         const Fetch& fetch) {
    CurlEasy easy(curl_easy_init());
    if (!multi || !easy) return fetchFailure("cannot set up the transfer");
    Transfer transfer{fetch, options.maxBytes, {}};
    setOptions(easy.get(), address, kind, options, transfer);
    const CURLcode result = perform(multi, easy.get(), fetch);
    return describe(result, easy.get(), transfer, options);
}

FetchOutcome fetchAddress(CURLM* multi, const std::string& address, AddressKind kind, const FetchOptions& options,
                     const Fetch& fetch) {
    switch (kind) {
        case AddressKind::Web:
        case AddressKind::File: return fetchThroughCurl(multi, address, kind, options, fetch);
        case AddressKind::Content: return readContentFile(address, options, fetch);
        case AddressKind::Unsupported: break;
    }
    return unsupportedAddress();
}

// ---- the downloader

class CurlDownloader final : public Downloader {
public:
    CurlDownloader() = default;
    CurlDownloader(const CurlDownloader&) = delete;
    CurlDownloader& operator=(const CurlDownloader&) = delete;
    ~CurlDownloader() override;

    std::shared_ptr<const Fetch> start(const std::string& address, const FetchOptions& options) override;
    void settle() override;

private:
    // The multi handle is made and freed on the frame's side, so that the destructor can wake a worker
    // blocked in it.
    struct Worker {
        std::shared_ptr<Fetch> fetch;
        CurlMulti multi;
        std::thread thread;
    };

    void run(Fetch& fetch, CURLM* multi, const std::string& address, AddressKind kind, const FetchOptions& options);
    void joinFinished();

    // start(), settle() and the destructor come from one thread, the frame's; only `running_` is shared.
    std::vector<Worker> workers_;
    std::mutex mutex_;
    std::condition_variable allDone_;
    size_t running_ = 0;
};

// Every worker is told first and joined after, so that they wind down together rather than one by one.
CurlDownloader::~CurlDownloader() {
    for (Worker& worker : workers_) {
        worker.fetch->cancel();
        if (worker.multi) curl_multi_wakeup(worker.multi.get());
    }
    for (Worker& worker : workers_) worker.thread.join();
}

std::shared_ptr<const Fetch> CurlDownloader::start(const std::string& address, const FetchOptions& options) {
    joinFinished();
    const AddressKind kind = addressKindOf(address);
    Worker worker{std::make_shared<Fetch>(), nullptr, {}};
    if (kind == AddressKind::Web || kind == AddressKind::File) {
        initCurlOnce();
        worker.multi.reset(curl_multi_init());
    }
    {
        std::lock_guard lock(mutex_);
        ++running_;
    }
    try {
        worker.thread = std::thread(&CurlDownloader::run, this, std::ref(*worker.fetch), worker.multi.get(), address,
                                    kind, options);
    } catch (const std::system_error& e) {
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        worker.fetch->finish(kFetchFailed + "cannot start a worker (" + e.what() + ")", {});
        return worker.fetch;
    }
    workers_.push_back(std::move(worker));
    return workers_.back().fetch;
}

void CurlDownloader::run(Fetch& fetch, CURLM* multi, const std::string& address, AddressKind kind,
                         const FetchOptions& options) {
    FetchOutcome outcome;
    try {
        outcome = fetchAddress(multi, address, kind, options, fetch);
    } catch (const std::exception& e) {
        outcome = fetchFailure(e.what());
    }
    fetch.finish(std::move(outcome.error), std::move(outcome.text));
    {
        std::lock_guard lock(mutex_);
        --running_;
    }
    allDone_.notify_all();
}

void CurlDownloader::settle() {
    std::unique_lock lock(mutex_);
    allDone_.wait(lock, [this] { return running_ == 0; });
}

// A finished worker has at most the count and the notify left to do, so joining it here is short.
void CurlDownloader::joinFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (!it->fetch->isDone()) {
            ++it;
            continue;
        }
        it->thread.join();
        it = workers_.erase(it);
    }
}

}  // namespace

std::unique_ptr<Downloader> makeCurlDownloader() { return std::make_unique<CurlDownloader>(); }
std::unique_ptr<Downloader> makePlatformDownloader() { return makeCurlDownloader(); }

}  // namespace tiga
