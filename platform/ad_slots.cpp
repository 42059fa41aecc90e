// The bookkeeping of adverts that every service shares.
#include "platform/ad_slots.h"

namespace tiga {

// Names advert states and keeps a slot for each banner and interstitial from creation to
// destruction. A load marks its slot Loading and calls loadStarted; the service ends it through
// finishLoad, which sets the outcome. Readiness and failure callbacks are queued in due_ and run
// by update, so they never run inside the call that caused them. Calls with an unknown handle do
// nothing.
std::string adStateName(AdService::State state) {
    switch (state) {
        case AdService::State::None: return "none";
        case AdService::State::Loading: return "loading";
        case AdService::State::Loaded: return "loaded";
        case AdService::State::Shown: return "shown";
        case AdService::State::Failed: return "failed";
    }
    // Reached only by a value outside the enum, since each named state returns above.
    return "none";
}

void AdSlots::Initialize(std::function<void()> done) {
    if (done) due_.push_back(std::move(done));
}

AdHandle AdSlots::CreateBanner(const std::string& unitId, AdSize size) {
    // Both kinds draw from one counter: a banner made first gets 1, an interstitial made next gets
    // 2.
    AdHandle handle = next_++;
    Slot& slot = banners_[handle];
    slot.unitId = unitId;
    slot.size = size;
    slot.shownIndex = bannersMade_++;
    newestBanner_ = handle;
    return handle;
}

void AdSlots::onBannerFailedToLoad(AdHandle handle, std::function<void()> handler) {
    if (Slot* slot = banner(handle)) slot->failed = std::move(handler);
}

void AdSlots::LoadBanner(AdHandle handle, const AdRequest& request) {
    Slot* slot = banner(handle);
    if (!slot) return;
    slot->request = request;
    // Set before loadStarted, because the service may call finishLoad from inside it, and
    // finishLoad ignores a slot that is not Loading.
    slot->state = State::Loading;
    loadStarted(Kind::Banner, handle);
}

// newestBanner_ keeps the erased handle, so bannerState then reports None instead of falling back
// to an older banner.
void AdSlots::DestroyBanner(AdHandle handle) { banners_.erase(handle); }

AdHandle AdSlots::CreateInterstitial(const std::string& unitId) {
    AdHandle handle = next_++;
    Slot& slot = interstitials_[handle];
    slot.unitId = unitId;
    slot.shownIndex = interstitialsMade_++;
    newestInterstitial_ = handle;
    return handle;
}

void AdSlots::LoadInterstitial(AdHandle handle, const AdRequest& request) {
    Slot* slot = interstitial(handle);
    if (!slot) return;
    slot->request = request;
    slot->state = State::Loading;
    loadStarted(Kind::Interstitial, handle);
}

bool AdSlots::IsInterstitialLoaded(AdHandle handle) const {
    const Slot* slot = interstitial(handle);
    return slot && slot->state == State::Loaded;
}

void AdSlots::ShowInterstitial(AdHandle handle) {
    // A shown interstitial is spent: the game loads the next one before it can show again.
    Slot* slot = interstitial(handle);
    if (!slot || slot->state != State::Loaded) return;
    slot->state = State::Shown;
    shown(handle);
}

void AdSlots::DestroyInterstitial(AdHandle handle) { interstitials_.erase(handle); }

AdService::State AdSlots::bannerState() const {
    const Slot* slot = banner(newestBanner_);
    return slot ? slot->state : State::None;
}

AdService::State AdSlots::interstitialState() const {
    const Slot* slot = interstitial(newestInterstitial_);
    return slot ? slot->state : State::None;
}

void AdSlots::update(double realSeconds, Input&) {
    clock_ += realSeconds;
    // A handler may ask for more (a new banner, a new load): those wait for the next update.
    std::vector<std::function<void()>> now;
    // The swap leaves due_ empty, so reports queued by a handler do not disturb the vector being
    // walked.
    now.swap(due_);
    for (auto& report : now) report();
}

void AdSlots::finishLoad(Kind kind, AdHandle handle, bool ok) {
    Slot* slot = kind == Kind::Banner ? banner(handle) : interstitial(handle);
    // Drops a result for a destroyed slot, and a second result for a load that has already ended.
    if (!slot || slot->state != State::Loading) return;
    // A banner that has loaded is on screen at once; an interstitial waits to be shown.
    slot->state = !ok ? State::Failed : kind == Kind::Banner ? State::Shown : State::Loaded;
    // A failed interstitial has no callback; its Failed state is the only sign.
    if (!ok && kind == Kind::Banner)
        due_.push_back([this, handle] {
            // Looked up again: the banner may have been destroyed, or its handler changed, since.
            if (Slot* failed = banner(handle); failed && failed->failed) {
                // Copied because the handler may destroy its own banner, which would destroy the
                // stored function while it runs.
                auto handler = failed->failed;
                handler();
            }
        });
}

AdSlots::Slot* AdSlots::banner(AdHandle handle) {
    auto it = banners_.find(handle);
    return it == banners_.end() ? nullptr : &it->second;
}

AdSlots::Slot* AdSlots::interstitial(AdHandle handle) {
    auto it = interstitials_.find(handle);
    return it == interstitials_.end() ? nullptr : &it->second;
}

const AdSlots::Slot* AdSlots::banner(AdHandle handle) const { return const_cast<AdSlots*>(this)->banner(handle); }

const AdSlots::Slot* AdSlots::interstitial(AdHandle handle) const {
    return const_cast<AdSlots*>(this)->interstitial(handle);
}

const AdSlots::Slot* AdSlots::shownBanner() const {
    // Once a newer banner is created, an older one no longer counts as shown, even while the newer
    // is still loading.
    const Slot* slot = banner(newestBanner_);
    return slot && slot->state == State::Shown ? slot : nullptr;
}

}  // namespace tiga
