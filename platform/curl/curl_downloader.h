// The downloader on libcurl: each fetch in a worker thread, cancelled and joined when the downloader goes.
#pragma once

#include <memory>

#include "platform/download.h"

namespace tiga {

class CurlLibrary;

// Through the system's libcurl, loaded by the first fetch that needs it.
std::unique_ptr<Downloader> makeCurlDownloader();
// Through `library`, which must outlive the downloader.
std::unique_ptr<Downloader> makeCurlDownloader(CurlLibrary& library);

}  // namespace tiga
