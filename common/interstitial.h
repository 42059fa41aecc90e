// A game's interstitial advert: prepared when its scene starts, offered when a game ends.
#pragma once

#include <string>

#include "platform/services.h"

namespace tiga {

class Interstitial {
public:
    // Drops the one held, asks for a new one for `unitId` with the request every game sends, and keeps both.
    void prepare(AdService* ads, std::string unitId);
    bool loaded() const { return ads_ && ads_->IsInterstitialLoaded(handle_); }
    void show() {
        if (ads_) ads_->ShowInterstitial(handle_);
    }
    // Asks again with the kept request.
    void reload();
    // Shown when it has loaded (and `mayShow`); when it has not, asked for again and nothing shown.
    void offer(bool mayShow = true);
    const AdRequest& request() const { return request_; }

private:
    AdService* ads_ = nullptr;
    AdHandle handle_ = 0;
    AdRequest request_;
};

}  // namespace tiga
