// libcurl's functions as a table, filled from the library opened on the first fetch: the program does not
// link libcurl, so that starting the game never waits for it (and for TLS, Kerberos and LDAP behind it).
#pragma once

#include <curl/curl.h>

#include <mutex>
#include <string>
#include <type_traits>

#include "platform/shared_library.h"

namespace tiga {

// The functions the downloader calls, by curl's own names without "curl_".
struct CurlApi {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    // Variadic, as curl declares them; reach them through setOption() and getInfo() below.
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_url) url;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_free) free;
};

// Binds every function of the table from `library`; library.complete() says whether all were found.
void bindCurlApi(SharedLibrary& library, CurlApi& api);

// libcurl opened, bound and globally set up once, on the first call of load(), from whichever thread
// makes it; a library that would not load stays unloaded, with the same reason, for the process's life.
class CurlLibrary {
public:
    explicit CurlLibrary(std::string file) : file_(std::move(file)) {}
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // The table, or nullptr with `why` ("libcurl.so.4 would not load: ...").
    const CurlApi* load(std::string& why);

private:
    void open();

    std::string file_;
    std::once_flag once_;
    LoadedFunctions<CurlApi> loaded_;
};

// The system's libcurl, by its soname.
CurlLibrary& systemCurl();

// ---- the variadic calls, typed
// curl reads an option's value by the range its number is in (CURLOPTTYPE_*), and an info's by its type
// bits (CURLINFO_*): a value of another type is read as garbage. curl's checking macros do not see calls
// through the table, so these check the same at compile time.

template <class T>
constexpr bool isDataPointer = std::is_same_v<T, void*> || std::is_same_v<T, char*> || std::is_same_v<T, const char*>;
template <class T>
constexpr bool isFunctionPointer = std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>;

template <CURLoption option, class T>
constexpr bool optionTakes() {
    if constexpr (option < CURLOPTTYPE_OBJECTPOINT) return std::is_same_v<T, long>;
    else if constexpr (option < CURLOPTTYPE_FUNCTIONPOINT) return isDataPointer<T>;
    else if constexpr (option < CURLOPTTYPE_OFF_T) return isFunctionPointer<T>;
    else if constexpr (option < CURLOPTTYPE_BLOB) return std::is_same_v<T, curl_off_t>;
    else return false;
}

template <CURLoption option, class T>
CURLcode setOption(const CurlApi& curl, CURL* easy, T value) {
    static_assert(optionTakes<option, T>(), "curl reads this option as another type");
    return curl.easy_setopt(easy, option, value);
}

template <CURLINFO info, class T>
constexpr bool infoGives() {
    constexpr int type = info & CURLINFO_TYPEMASK;
    if constexpr (type == CURLINFO_STRING) return std::is_same_v<T, char*>;
    else if constexpr (type == CURLINFO_LONG) return std::is_same_v<T, long>;
    else if constexpr (type == CURLINFO_OFF_T) return std::is_same_v<T, curl_off_t>;
    else return false;
}

template <CURLINFO info, class T>
CURLcode getInfo(const CurlApi& curl, CURL* easy, T* out) {
    static_assert(infoGives<info, T>(), "curl writes this info as another type");
    return curl.easy_getinfo(easy, info, out);
}

}  // namespace tiga
