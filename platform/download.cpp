// A fetch's hand-over from the worker that fills it in to the frame that polls it.
#include "platform/download.h"

#include <utility>

namespace tiga {

void Fetch::finish(std::string error, std::string text) {
    error_ = std::move(error);
    text_ = std::move(text);
    // Release pairs with the acquire in isDone(): the frame sees both strings once it sees done.
    done_.store(true, std::memory_order_release);
}

}  // namespace tiga
