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
    ads_ = ads;
    unitId_ = std::move(unitId);
    if (!ads_) return;
    ads_->DestroyInterstitial();
    request_ = gameRequest();
    ads_->LoadInterstitial(unitId_, request_);
}

void Interstitial::reload() {
    if (ads_) ads_->LoadInterstitial(unitId_, request_);
}

void Interstitial::offer(bool mayShow) {
    if (!loaded())
        reload();
    else if (mayShow)
        show();
}

}  // namespace tiga
