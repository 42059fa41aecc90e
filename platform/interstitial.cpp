// The interstitial protocol that every game controller follows.
#include "platform/interstitial.h"

namespace tiga {

void Interstitial::prepare(AdService* ads, std::string unitId) {
    ads_ = ads;
    unitId_ = std::move(unitId);
    // Without a service, the null pointer kept here makes reload do nothing.
    if (!ads_) return;
    ads_->DestroyInterstitial();
    request_ = AdRequest{};
    request_.extras["max_ad_content_rating"] = "T";
    ads_->LoadInterstitial(unitId_, request_);
}

void Interstitial::reload() {
    if (ads_) ads_->LoadInterstitial(unitId_, request_);
}

// An advert that isn't loaded is only requested here, even when mayShow is true; showing it takes
// a later call that finds it loaded.
void Interstitial::offer(bool mayShow) {
    if (!loaded())
        reload();
    else if (mayShow)
        show();
}

}  // namespace tiga
