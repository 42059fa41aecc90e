// The desktop's adverts: the game's own, from content/ads/house.json. A banner strip along the bottom
// of the screen, and interstitials as a full-screen card whose close button works after a moment.
// Loads take a little while, as real ones do, and a setting makes them all fail. The banner's adverts
// take turns, and none is shown over the game it promotes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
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
    std::string game;  // the name of the game it promotes (HouseGame); none: it may show anywhere
    static constexpr std::string_view recordName = "advert";
    static void describe(RecordBuilder<HouseAdvert>& b) {
        b.field("picture", &HouseAdvert::picture).field("title", &HouseAdvert::title);
        b.field("text", &HouseAdvert::text).field("color", &HouseAdvert::color);
        b.field("game", &HouseAdvert::game);
    }
};

// A game that adverts promote, and the scenes where it is played: an advert of the game is never shown
// over them. A scene name stands for itself and its numbered levels ("CS_GameWord": CS_GameWord,
// CS_GameWord2, ...).
struct HouseGame {
    std::string name;
    std::vector<std::string> scenes;
    static constexpr std::string_view recordName = "game";
    static void describe(RecordBuilder<HouseGame>& b) {
        b.field("name", &HouseGame::name).field("scenes", &HouseGame::scenes);
    }
};

// Whether `scene` is `series` or one of its numbered levels.
bool sceneOfSeries(std::string_view scene, std::string_view series);

struct HouseAdsSettings {
    float loadSeconds = 1.5f;
    bool failLoads = false;  // to see what the game does when no advert comes
    float closeAfterSeconds = 2;
    float bannerHeight = 90;  // canvas units, across the whole width
    float turnSeconds = 30;   // the banner shows the next advert after this long, and at each scene load
    SpriteRef card;         // behind an interstitial; none: plain white
    SpriteRef closeButton;  // round, tinted; none: a plain square
    std::vector<HouseAdvert> banners;
    std::vector<HouseAdvert> interstitials;
    std::vector<HouseGame> games;
    static constexpr std::string_view recordName = "house adverts";
    static void describe(RecordBuilder<HouseAdsSettings>& b) {
        using S = HouseAdsSettings;
        b.field("loadSeconds", &S::loadSeconds).field("failLoads", &S::failLoads);
        b.field("closeAfterSeconds", &S::closeAfterSeconds).field("bannerHeight", &S::bannerHeight);
        b.field("card", &S::card).field("closeButton", &S::closeButton);
        b.field("banners", &S::banners).field("interstitials", &S::interstitials);
        b.field("turnSeconds", &S::turnSeconds).field("games", &S::games);
    }

    // Whether `advert` promotes the game played in `scene`.
    bool promotesGameOf(const HouseAdvert& advert, std::string_view scene) const;
    // The first of `adverts`, from the `turn`-th round and on, that may show over `scene`; none when
    // every one promotes its game.
    std::optional<size_t> pick(const std::vector<HouseAdvert>& adverts, size_t turn, std::string_view scene) const;
};

// content/ads/house.json; no file is no adverts to show (every load fails). Problems, one a line,
// go to `problems` with the file and the place.
HouseAdsSettings readHouseAds(Resources& resources, std::vector<std::string>& problems);

class Engine;

class HouseAds : public AdSlots {
public:
    HouseAds(HouseAdsSettings settings, Vec2 canvas) : settings_(std::move(settings)), canvas_(canvas) {}
    const HouseAdsSettings& settings() const { return settings_; }
    // The adverts choose by the engine's running scene, and say in its log when the banner changes.
    void follow(Engine& engine) { engine_ = &engine; }

    AdSize adaptiveBannerSize() const override { return {canvas_.x, settings_.bannerHeight}; }
    void update(double realSeconds, Input& input) override;
    void DestroyInterstitial(AdHandle handle) override;
    void draw(DrawList& out) const override;

    // The interstitial on screen, if any, and where its close button is (canvas units, centre and size).
    bool covering() const { return covering_ != 0; }
    Vec2 closeButtonCentre() const;
    static constexpr float closeButtonSize = 110;
    // The banner advert shown while a banner is up, of the settings' banners; none: nothing fits here.
    std::optional<size_t> bannerAdvert() const { return bannerAdvert_; }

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
    std::string sceneName() const;
    void turnBanner();
    bool closeAsked(const Input& input) const;
    void drawBanner(DrawList& out) const;
    void drawInterstitial(DrawList& out) const;

    HouseAdsSettings settings_;
    Vec2 canvas_;
    std::vector<Pending> pending_;
    AdHandle covering_ = 0;
    std::optional<size_t> coveringAdvert_;  // of the interstitials
    double shownAt_ = 0;
    Engine* engine_ = nullptr;
    std::optional<std::string> lastScene_;  // none before the first update
    size_t bannerTurn_ = 0;
    double turnedAt_ = 0;
    std::optional<size_t> bannerAdvert_;
    std::optional<size_t> toldAdvert_;  // the one on screen when the log was last told
};

// The engine's adverts become the house adverts of its content folder, following its scenes; problems
// with the file go to the log.
void installHouseAds(Engine& engine);

}  // namespace tiga
