// The downloader on libcurl: each fetch in a worker thread, cancelled and joined when the downloader goes.
#pragma once

#include <memory>

#include "platform/download.h"

namespace tiga {

std::unique_ptr<Downloader> makeCurlDownloader();

}  // namespace tiga
