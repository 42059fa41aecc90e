// What every advert service keeps: its banners and interstitials by handle with their states, the
// banners' failure handlers (called at the next update, never inside the call that failed), and the
// readiness call of Initialize. A service decides only when a load ends and how it turns out.
#pragma once

#include <vector>

#include "platform/advert_service.h"

namespace tiga {

class AdSlots : public AdService {
public:
    void Initialize(std::function<void()> done) override;
    AdHandle CreateBanner(const std::string& unitId, AdSize size) override;
    void onBannerFailedToLoad(AdHandle banner, std::function<void()> handler) override;
    void LoadBanner(AdHandle banner, const AdRequest& request) override;
    void DestroyBanner(AdHandle banner) override;
    AdHandle CreateInterstitial(const std::string& unitId) override;
    void LoadInterstitial(AdHandle interstitial, const AdRequest& request) override;
    bool IsInterstitialLoaded(AdHandle interstitial) const override;
    void ShowInterstitial(AdHandle interstitial) override;
    void DestroyInterstitial(AdHandle interstitial) override;
    State bannerState() const override;
    State interstitialState() const override;
    void update(double realSeconds, Input& input) override;

protected:
    struct Slot {
        std::string unitId;
        AdSize size;
        AdRequest request;
        State state = State::None;
        int shownIndex = 0;  // which of the service's own adverts it shows, counted from 0
        std::function<void()> failed;
    };
    enum class Kind { Banner, Interstitial };

    // A load was asked for; the slot is Loading. The service calls `finishLoad` now or later.
    virtual void loadStarted(Kind kind, AdHandle handle) = 0;
    virtual void shown(AdHandle) {}
    // A load that is still wanted ends; a failed banner's handler runs at the next update.
    void finishLoad(Kind kind, AdHandle handle, bool ok);

    Slot* banner(AdHandle handle);
    Slot* interstitial(AdHandle handle);
    const Slot* banner(AdHandle handle) const;
    const Slot* interstitial(AdHandle handle) const;
    // The banner on screen: the newest, when it has loaded.
    const Slot* shownBanner() const;

    double clock_ = 0;  // real seconds of updates so far

private:
    std::map<AdHandle, Slot> banners_, interstitials_;
    AdHandle next_ = 1, newestBanner_ = 0, newestInterstitial_ = 0;
    int bannersMade_ = 0, interstitialsMade_ = 0;
    std::vector<std::function<void()>> due_;  // reports waiting for the next update
};

}  // namespace tiga
