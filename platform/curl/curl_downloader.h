// The downloader on libcurl: each fetch in a worker thread, cancelled when the downloader goes and waited for
// a moment at most. Web addresses go through curl; files and file: addresses are read without it.
#pragma once

#include <memory>

#include "platform/download.h"

namespace tiga {

class CurlLibrary;

// Through the system's libcurl, loaded by the first fetch that needs it.
std::unique_ptr<Downloader> makeCurlDownloader();
// Through `library`, which must outlive the downloader's fetches.
std::unique_ptr<Downloader> makeCurlDownloader(CurlLibrary& library);

}  // namespace tiga
