// libcurl's table, filled from the library opened with the dynamic loader.
#include "platform/curl/curl_api.h"

#include <utility>

namespace tiga {

// Fills the function table by symbol name and hands it out through load(), whose first call runs
// open(): that passes bindCurlApi to loadFunctions, then starts curl, and later calls only read
// the stored result.
void bindCurlApi(SharedLibrary& library, CurlApi& api) {
    library.bind(api.global_init, "curl_global_init");
    library.bind(api.easy_init, "curl_easy_init");
    library.bind(api.easy_cleanup, "curl_easy_cleanup");
    library.bind(api.easy_setopt, "curl_easy_setopt");
    library.bind(api.easy_getinfo, "curl_easy_getinfo");
    library.bind(api.easy_strerror, "curl_easy_strerror");
    library.bind(api.multi_init, "curl_multi_init");
    library.bind(api.multi_cleanup, "curl_multi_cleanup");
    library.bind(api.multi_add_handle, "curl_multi_add_handle");
    library.bind(api.multi_remove_handle, "curl_multi_remove_handle");
    library.bind(api.multi_perform, "curl_multi_perform");
    library.bind(api.multi_poll, "curl_multi_poll");
    library.bind(api.multi_wakeup, "curl_multi_wakeup");
    library.bind(api.multi_info_read, "curl_multi_info_read");
    library.bind(api.url, "curl_url");
    library.bind(api.url_cleanup, "curl_url_cleanup");
    library.bind(api.url_set, "curl_url_set");
    library.bind(api.url_get, "curl_url_get");
    // Strings that url_get allocates must be released through this entry, as hostOf does, not with
    // the program's own free.
    library.bind(api.free, "curl_free");
}

const CurlApi* CurlLibrary::load(std::string& why) {
    // Threads arriving during the first load block here until open() returns, so loaded_ is
    // complete before it is read.
    std::call_once(once_, [this] { open(); });
    return loaded_.get(why);
}

void CurlLibrary::open() {
    LoadedFunctions<CurlApi> loaded = loadFunctions<CurlApi>(file_, bindCurlApi);
    if (loaded.api) {
        const CURLcode started = loaded.api->global_init(CURL_GLOBAL_DEFAULT);
        if (started != CURLE_OK) {
            // The message is built before the reset because easy_strerror is reached through the
            // table being dropped.
            loaded.why = file_ + " would not start: " + loaded.api->easy_strerror(started);
            loaded.api.reset();
        }
    }
    loaded_ = std::move(loaded);
}

// Never destroyed: a fetch left running when the game quits may still call through it while the process ends.
CurlLibrary& systemCurl() {
    // Constructing it only stores the name, so the frame can call this without waiting for the
    // library to open.
    static CurlLibrary* curl = new CurlLibrary("libcurl.so.4");
    return *curl;
}

}  // namespace tiga
