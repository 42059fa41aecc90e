// The banner advert and the speech service, started by the scenes that carry `AdmobController` (the
// start menu): speech at every start, the advertising service once a process, the banner whenever
// there is none. `AdmobInterstitial` is a placeholder some scenes carry; it does nothing.
#pragma once

#include <string>

#include "platform/advert_service.h"
#include "platform/type_info.h"

namespace tiga {

// What `AdmobController` keeps for the whole process: the one banner, whether the advertising service
// is initialised, and the banner's size.
struct AdvertsShared {
    AdHandle bannerView = 0;
    int init = 0;
    AdSize adaptiveSize;
};

class AdmobController : public Component {
    TIGA_COMPONENT(AdmobController)
public:
    std::string bannerUnitId;  // setting: the publisher's banner unit, from the scene
    static constexpr const char* speechLocale = "en-US";

    static inline AdvertsShared shared;  // outlives every scene

    void Start() override;
    void RequestBanner();
    // The banner's load failed: it is destroyed and forgotten, so the next start makes a new one.
    static void HandleOnAdFailedToLoad(AdService& ads);
    void OnApplicationQuit() override;
    static void describe(TypeBuilder<AdmobController>& t) { t.field("bannerUnitId", &AdmobController::bannerUnitId); }
};

class AdmobInterstitial : public Component {
    TIGA_COMPONENT(AdmobInterstitial)
public:
    AdHandle interstitial = 0;  // state; never made
    static void describe(TypeBuilder<AdmobInterstitial>& t) { t.state("interstitial", &AdmobInterstitial::interstitial); }
};

}  // namespace tiga
