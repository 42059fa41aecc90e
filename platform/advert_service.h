// The advertising service as the games use it: one banner along the bottom of the screen, and
// interstitials shown between games. Banners and interstitials are named by handles.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace tiga {

class DrawList;
class Input;

struct AdRequest {
    std::map<std::string, std::string> extras;
};

// A banner's size in canvas units.
struct AdSize {
    float width = 0, height = 0;
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// 0 names no advert; a handle the service does not know (an old one) is passed over.
using AdHandle = int;

class AdService {
public:
    enum class State { None, Loading, Loaded, Shown, Failed };
    virtual ~AdService() = default;

    // `done` is called once the service is ready, from a later frame.
    virtual void Initialize(std::function<void()> done) = 0;
    // The anchored adaptive banner for the screen as it is turned now, across its whole width.
    virtual AdSize adaptiveBannerSize() const = 0;

    // ---- the banner, at the bottom of the screen: on screen once it has loaded
    virtual AdHandle CreateBanner(const std::string& unitId, AdSize size) = 0;
    // Called from a later frame when that banner's load fails; an empty handler unsubscribes.
    virtual void onBannerFailedToLoad(AdHandle banner, std::function<void()> handler) = 0;
    virtual void LoadBanner(AdHandle banner, const AdRequest& request) = 0;
    virtual void DestroyBanner(AdHandle banner) = 0;

    // ---- interstitials, full screen
    virtual AdHandle CreateInterstitial(const std::string& unitId) = 0;
    virtual void LoadInterstitial(AdHandle interstitial, const AdRequest& request) = 0;
    virtual bool IsInterstitialLoaded(AdHandle interstitial) const = 0;
    // A loaded one covers the game until the player closes it; it is spent then.
    virtual void ShowInterstitial(AdHandle interstitial) = 0;
    virtual void DestroyInterstitial(AdHandle interstitial) = 0;

    // What the runner reports: the newest banner and the newest interstitial (none once destroyed).
    virtual State bannerState() const = 0;
    virtual State interstitialState() const = 0;

    // Once a frame, before the scene sees the input: reports that have arrived are delivered, and an
    // advert that covers the game takes this frame's input for itself.
    virtual void update(double realSeconds, Input& input) = 0;
    // What the adverts show, over everything the scene draws.
    virtual void draw(DrawList&) const {}
};

// "none", "loading", "loaded", "shown" or "failed", as the runner prints an advert's state.
std::string adStateName(AdService::State state);

}  // namespace tiga
