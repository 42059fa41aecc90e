// The desktop's adverts: the game's own, from content/ads/house.json. A banner strip along the bottom
// of the screen, and interstitials as a full-screen card whose close button works after a moment.
// Loads take a little while, as real ones do, and a setting makes them all fail.
#pragma once

#include <string>
#include <vector>

#include "platform/ad_slots.h"
#include "platform/math.h"
#include "platform/resources.h"

namespace tiga {

struct HouseAdvert {
    SpriteRef picture;
    std::string title;  // interstitials only
    std::string text;
    Color color{0.16f, 0.42f, 0.85f, 1};  // of the strip or the card's band
    static constexpr std::string_view recordName = "advert";
    static void describe(RecordBuilder<HouseAdvert>& b) {
        b.field("picture", &HouseAdvert::picture).field("title", &HouseAdvert::title);
        b.field("text", &HouseAdvert::text).field("color", &HouseAdvert::color);
    }
};

struct HouseAdsSettings {
    float loadSeconds = 1.5f;
    bool failLoads = false;  // to see what the game does when no advert comes
    float closeAfterSeconds = 2;
    float bannerHeight = 90;  // canvas units, across the whole width
    SpriteRef card;         // behind an interstitial; none: plain white
    SpriteRef closeButton;  // round, tinted; none: a plain square
    std::vector<HouseAdvert> banners;
    std::vector<HouseAdvert> interstitials;
    static constexpr std::string_view recordName = "house adverts";
    static void describe(RecordBuilder<HouseAdsSettings>& b) {
        using S = HouseAdsSettings;
        b.field("loadSeconds", &S::loadSeconds).field("failLoads", &S::failLoads);
        b.field("closeAfterSeconds", &S::closeAfterSeconds).field("bannerHeight", &S::bannerHeight);
        b.field("card", &S::card).field("closeButton", &S::closeButton);
        b.field("banners", &S::banners).field("interstitials", &S::interstitials);
    }
};

// content/ads/house.json; no file is no adverts to show (every load fails). Problems, one a line,
// go to `problems` with the file and the place.
HouseAdsSettings readHouseAds(Resources& resources, std::vector<std::string>& problems);

class Engine;

class HouseAds : public AdSlots {
public:
    HouseAds(HouseAdsSettings settings, Vec2 canvas) : settings_(std::move(settings)), canvas_(canvas) {}

    AdSize adaptiveBannerSize() const override { return {canvas_.x, settings_.bannerHeight}; }
    void update(double realSeconds, Input& input) override;
    void DestroyInterstitial(AdHandle handle) override;
    void draw(DrawList& out) const override;

    // The interstitial on screen, if any, and where its close button is (canvas units, centre and size).
    bool covering() const { return covering_ != 0; }
    Vec2 closeButtonCentre() const;
    static constexpr float closeButtonSize = 110;

protected:
    void loadStarted(Kind kind, AdHandle handle) override;
    void shown(AdHandle handle) override;

private:
    struct Pending {
        Kind kind;
        AdHandle handle;
        double due;
    };
    bool closable() const { return clock_ - shownAt_ >= settings_.closeAfterSeconds; }
    void finishDueLoads();
    bool closeAsked(const Input& input) const;
    void drawBanner(DrawList& out) const;
    void drawInterstitial(DrawList& out) const;

    HouseAdsSettings settings_;
    Vec2 canvas_;
    std::vector<Pending> pending_;
    AdHandle covering_ = 0;
    double shownAt_ = 0;
};

// The engine's adverts become the house adverts of its content folder; problems with the file go to the log.
void installHouseAds(Engine& engine);

}  // namespace tiga
