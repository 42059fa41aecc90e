// The interstitial protocol that every game controller follows, and the request the games send.
#include "common/interstitial.h"

namespace tiga {

namespace {

// Adverts shown to the children who play Tiga are rated for teens at the most.
AdRequest gameRequest() {
    AdRequest request;
    request.extras["max_ad_content_rating"] = "T";
    return request;
}

}  // namespace

void Interstitial::prepare(AdService* ads, std::string unitId) {
    if (ads_ && handle_) ads_->DestroyInterstitial(handle_);
    ads_ = ads;
    handle_ = 0;
    if (!ads_) return;
    handle_ = ads_->CreateInterstitial(unitId);
    request_ = gameRequest();
    ads_->LoadInterstitial(handle_, request_);
}

void Interstitial::reload() {
    if (ads_) ads_->LoadInterstitial(handle_, request_);
}

void Interstitial::offer(bool mayShow) {
    if (!loaded())
        reload();
    else if (mayShow)
        show();
}

}  // namespace tiga
