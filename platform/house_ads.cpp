// The game's own adverts on the desktop: a strip along the bottom and a full-screen card.
#include "platform/house_ads.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/read_context.h"
#include "platform/scene_file.h"

namespace tiga {

// All or nothing: a file that is too large, fails to parse or holds a bad value adds to `problems`
// and gives the default settings, while a missing file gives the same defaults without a problem.
// The defaults list no adverts, so update() then finishes each load as failed.
HouseAdsSettings readHouseAds(Resources& resources, std::vector<std::string>& problems) {
    HouseAdsSettings settings;
    const std::string rel = "ads/house.json";
    const std::filesystem::path* file = resources.fileOf("ads/house", {".json"});
    if (!file) return settings;
    // Checked before the text is read, so an oversized file is never loaded just to be refused.
    if (std::string tooLarge = jsonFileTooLarge(*file); !tooLarge.empty()) {
        problems.push_back(formatDiagnostic(rel, {}, Severity::Error, tooLarge));
        return settings;
    }
    std::string parseError;
    std::string text = readTextFile(*file);
    TextPlace place;
    Json json = parseJsonWithComments(text, parseError, place);
    if (!parseError.empty()) {
        problems.push_back(formatDiagnostic(rel, place, Severity::Error, parseError));
        return settings;
    }
    ReadContext ctx(rel, &resources, nullptr, false);
    ctx.setSource(std::move(text));
    // Read into a second object, since an error can leave it half filled; `settings` still holds
    // plain defaults to return then.
    HouseAdsSettings read;
    valueType<HouseAdsSettings>().read(&read, json, ctx);
    if (!ctx.ok()) {
        problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
        return settings;
    }
    return read;
}

void installHouseAds(Engine& engine) {
    std::vector<std::string> problems;
    HouseAdsSettings settings = readHouseAds(engine.resources(), problems);
    // Problems don't stop the installation: the game still gets an advert service, one whose loads
    // fail.
    for (auto& problem : problems) engine.log().Warning(problem);
    auto ads = std::make_unique<HouseAds>(std::move(settings), engine.config().canvasSize);
    // Must come before the move below, which leaves `ads` null.
    ads->follow(engine);
    engine.services().ads = std::move(ads);
}

// For the series "CS_GameWord", the scene "CS_GameWord2" leaves "2" and matches, "CS_GameWord"
// leaves nothing and matches too (all_of is true for an empty range), and "CS_GameWords" leaves
// "s" and doesn't. An empty series is refused first, because every name starts with it.
bool sceneOfSeries(std::string_view scene, std::string_view series) {
    if (series.empty() || !scene.starts_with(series)) return false;
    std::string_view level = scene.substr(series.size());
    // isdigit is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    return std::all_of(level.begin(), level.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The first game with the advert's name decides, so a second entry of that name is not consulted.
// A name that no game bears holds the advert back nowhere.
bool HouseAdsSettings::promotesGameOf(const HouseAdvert& advert, std::string_view scene) const {
    if (advert.game.empty()) return false;
    for (const HouseGame& game : games)
        if (game.name == advert.game)
            return std::any_of(game.scenes.begin(), game.scenes.end(),
                               [&](const std::string& series) { return sceneOfSeries(scene, series); });
    return false;
}

// `turn` may grow past the list, as the remainder wraps it: with 3 adverts and turn 4 the order
// tried is 1, 2, 0. An empty list skips the loop, so there is no division by zero.
std::optional<size_t> HouseAdsSettings::pick(const std::vector<HouseAdvert>& adverts, size_t turn,
                                             std::string_view scene) const {
    for (size_t i = 0; i < adverts.size(); ++i) {
        size_t at = (turn + i) % adverts.size();
        if (!promotesGameOf(adverts[at], scene)) return at;
    }
    return std::nullopt;
}

namespace {

constexpr Color kInk{0.12f, 0.15f, 0.27f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// The card of an interstitial, in the middle of the canvas.
Rect cardOn(Vec2 canvas) {
    Vec2 size{1200, 800};
    Vec2 min = (canvas - size) * 0.5f;
    return {min, min + size};
}

Rect around(Vec2 centre, Vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

}  // namespace

// The due time is fixed when the load starts. Asking again for a load still pending neither adds
// an entry nor postpones the first.
void HouseAds::loadStarted(Kind kind, AdHandle handle) {
    for (auto& p : pending_)
        if (p.kind == kind && p.handle == handle) return;  // already on its way
    pending_.push_back({kind, handle, clock_ + settings_.loadSeconds});
}

void HouseAds::shown(AdHandle handle) {
    // An interstitial with nothing to show here (every advert is of the game being played) is spent unseen.
    const Slot* slot = interstitial(handle);
    coveringAdvert_ = slot ? settings_.pick(settings_.interstitials, static_cast<size_t>(slot->shownIndex), sceneName())
                           : std::nullopt;
    // 0 means that no card is up: update() then leaves the input alone and draw() skips the card.
    covering_ = coveringAdvert_ ? handle : 0;
    shownAt_ = clock_;
}

// Without an engine the name is empty, which matches no series, so no advert is held back.
std::string HouseAds::sceneName() const { return engine_ ? engine_->activeSceneName() : std::string(); }

// The next advert at each scene load and every turnSeconds; never the game being played.
void HouseAds::turnBanner() {
    std::string scene = sceneName();
    // The first update has no earlier scene to compare with, so it doesn't count as a load and the
    // turns start at 0.
    bool loaded = lastScene_ && *lastScene_ != scene;
    // Either cause restarts the interval, so a scene change also gives the new advert its full
    // time. A turnSeconds of 0 or less leaves only the scene changes.
    if (loaded || (settings_.turnSeconds > 0 && clock_ - turnedAt_ >= settings_.turnSeconds)) {
        ++bannerTurn_;
        turnedAt_ = clock_;
    }
    lastScene_ = scene;
    // bannerTurn_ counts turns and is no index; pick() wraps it and steps past adverts of the
    // current game.
    bannerAdvert_ = settings_.pick(settings_.banners, bannerTurn_, scene);
    // Told once each time the strip on screen changes (with --verbose, and to scenarios).
    std::optional<size_t> onScreen = shownBanner() ? bannerAdvert_ : std::nullopt;
    if (onScreen && onScreen != toldAdvert_ && engine_)
        engine_->log().Info("the banner advert reads \"" + settings_.banners[*onScreen].text + "\"");
    // Also set when no strip shows, so a banner that is hidden and comes back is logged again,
    // even with the same advert.
    toldAdvert_ = onScreen;
}

void HouseAds::DestroyInterstitial(AdHandle handle) {
    // Takes the card down with its slot; otherwise update() would go on swallowing input for a
    // card that can't be drawn.
    if (handle == covering_) covering_ = 0;
    AdSlots::DestroyInterstitial(handle);
}

void HouseAds::update(double realSeconds, Input& input) {
    AdSlots::update(realSeconds, input);
    finishDueLoads();
    turnBanner();
    if (!covering_) return;
    // A press that comes too early is dropped, not remembered: endFrame() clears it, and closing
    // takes a new one.
    if (closable() && closeAsked(input)) covering_ = 0;
    // The game under the card hears nothing of this frame, the press that closed it included.
    input.endFrame();
}

// Due entries leave pending_ before any finishLoad() call, so a load started during one can add to
// the list without disturbing a walk over it. With loadSeconds 1.5, a load started at clock 10
// ends in the first update at 11.5 or later.
void HouseAds::finishDueLoads() {
    std::vector<Pending> due;
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.due > clock_) return false;
        due.push_back(p);
        return true;
    });
    for (auto& p : due) {
        const auto& adverts = p.kind == Kind::Banner ? settings_.banners : settings_.interstitials;
        // Both settings are read when the load ends, not when it starts.
        finishLoad(p.kind, p.handle, !settings_.failLoads && !adverts.empty());
    }
}

// A tap must begin and end on the button, so a press that slides onto it from elsewhere doesn't
// close the card.
bool HouseAds::closeAsked(const Input& input) const {
    Rect close = around(closeButtonCentre(), {closeButtonSize, closeButtonSize});
    bool tapped = input.pointerReleasedThisFrame() && close.contains(input.mousePosition()) &&
                  close.contains(input.pointerPressPosition());
    return tapped || input.GetButtonDown("Cancel") || input.GetButtonDown("Submit") || input.GetKeyUp("Escape");
}

Vec2 HouseAds::closeButtonCentre() const {
    Rect card = cardOn(canvas_);
    // The button is 110 wide, so a centre 80 in from the card's top and right edges leaves a
    // margin of 25.
    return {card.max.x - 80, card.max.y - 80};
}

void HouseAds::draw(DrawList& out) const {
    drawBanner(out);
    if (covering_) drawInterstitial(out);
}

// On the banner's own strip of the window, below the canvas: the list says how large it is.
void HouseAds::drawBanner(DrawList& out) const {
    const Slot* slot = shownBanner();
    if (!slot || !bannerAdvert_ || *bannerAdvert_ >= settings_.banners.size()) return;
    const HouseAdvert& ad = settings_.banners[*bannerAdvert_];
    float h = slot->size.height, w = slot->size.width;
    if (h <= 0 || w <= 0) return;
    // Set only once a strip is sure to be drawn; the early returns leave the list's banner size
    // untouched.
    out.banner = {w, h};
    Rect strip{{0, 0}, {w, h}};
    // Everything scales with the strip's height. At 90 the pad is 9, the picture spans x 36 to
    // 108, and the text starts at 144 in size 45.
    float pad = h * 0.1f;
    drawPicture(out, strip, nullptr, ad.color).space = DrawSpace::Banner;
    if (ad.picture)
        drawPicture(out, {{pad * 4, pad}, {pad * 4 + h - 2 * pad, h - pad}}, ad.picture, kWhite).space = DrawSpace::Banner;
    drawText(out, {{h * 1.6f, pad}, {w - h * 1.6f, h - pad}}, ad.text, static_cast<int>(h * 0.5f), kWhite).space =
        DrawSpace::Banner;
    drawText(out, {{w - h * 1.4f, pad}, {w - pad * 2, h - pad}}, "Advert", static_cast<int>(h * 0.3f), kWhite,
             TextAlignment::MiddleRight)
        .space = DrawSpace::Banner;
}

void HouseAds::drawInterstitial(DrawList& out) const {
    // The index is checked again here, as the advert was chosen earlier, in shown().
    if (!interstitial(covering_) || !coveringAdvert_ || *coveringAdvert_ >= settings_.interstitials.size()) return;
    const HouseAdvert& ad = settings_.interstitials[*coveringAdvert_];
    drawPicture(out, {{0, 0}, canvas_}, nullptr, {0, 0, 0, 0.6f});
    Rect card = cardOn(canvas_);
    drawPicture(out, card, settings_.card, kWhite);
    drawText(out, {{card.min.x + 40, card.max.y - 100}, {card.min.x + 400, card.max.y - 40}}, "Advert", 36,
             {0.35f, 0.37f, 0.45f, 1}, TextAlignment::MiddleLeft);
    if (ad.picture) drawPicture(out, around({card.center().x, card.max.y - 290}, {340, 340}), ad.picture, kWhite);
    drawText(out, {{card.min.x + 60, card.min.y + 250}, {card.max.x - 60, card.min.y + 360}}, ad.title, 80, ad.color);
    drawText(out, {{card.min.x + 60, card.min.y + 60}, {card.max.x - 60, card.min.y + 240}}, ad.text, 52, kInk);
    // The close button: greyed with the seconds left until it works.
    Rect close = around(closeButtonCentre(), {closeButtonSize, closeButtonSize});
    bool ready = closable();
    drawPicture(out, close, settings_.closeButton, ready ? kInk : Color{0.6f, 0.62f, 0.68f, 1});
    // Rounded up, so the greyed button never reads 0: with a 2 second wait, 0.4 seconds in leaves
    // 1.6 and shows "2", and the last second shows "1".
    double left = settings_.closeAfterSeconds - (clock_ - shownAt_);
    std::string label = ready ? "X" : std::to_string(static_cast<int>(std::ceil(left)));
    drawText(out, close, label, 60, kWhite);
}

}  // namespace tiga
