// Starting speech and the banner.
#include "shell/advert_start.h"

#include "platform/engine.h"

namespace tiga {

// Starts speech, initialises the adverts on the first start that finds a service, and asks for a
// banner. The shared state carries over between scenes, so later starts skip the initialising and
// keep a banner already held.
void AdmobController::Start() {
    Services& services = engine().services();
    if (services.speech) services.speech->Initialize(speechLocale);
    AdService* ads = services.ads.get();
    if (!ads) return;
    if (shared.init == 0) {
        ads->Initialize([] {});
        shared.init = 1;
        shared.adaptiveSize = ads->adaptiveBannerSize();
    }
    RequestBanner();
}

void AdmobController::RequestBanner() {
    AdService* ads = engine().services().ads.get();
    if (!ads || shared.bannerView) return;  // the banner stays on screen across scenes
    shared.bannerView = ads->CreateBanner(bannerUnitId, shared.adaptiveSize);
    // Set before the load, so that a failure does not go unheard. It captures the service and not
    // this component, which may be gone with its scene by then.
    ads->onBannerFailedToLoad(shared.bannerView, [ads] { HandleOnAdFailedToLoad(*ads); });
    ads->LoadBanner(shared.bannerView, AdRequest{});
}

void AdmobController::HandleOnAdFailedToLoad(AdService& ads) {
    if (!shared.bannerView) return;
    ads.onBannerFailedToLoad(shared.bannerView, nullptr);
    ads.DestroyBanner(shared.bannerView);
    shared.bannerView = 0;
}

void AdmobController::OnApplicationQuit() {
    if (auto& speech = engine().services().speech) speech->Stop();
}

}  // namespace tiga
