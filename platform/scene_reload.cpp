// Live reload: changes settled, the resources refreshed, the scene on screen built again or its errors shown.
#include "platform/scene_reload.h"

#include <algorithm>

#include "platform/address_fetch.h"
#include "platform/download.h"
#include "platform/engine.h"
#include "platform/scene_file.h"
#include "platform/text_helpers.h"

namespace tiga {

namespace {

// The engine's downloader, noting each document it is asked for from the content folder as used by the
// scene: a level's questions are read that way, not through the resources.
class NotingDownloader final : public Downloader {
public:
    NotingDownloader(std::unique_ptr<Downloader> inner, const Resources& resources)
        : inner(std::move(inner)), resources_(resources) {}
    std::shared_ptr<const Fetch> start(const std::string& address, const FetchOptions& options) override {
        if (addressKindOf(address) == AddressKind::Content) resources_.noteUse(address);
        return inner->start(address, options);
    }
    void settle() override { inner->settle(); }

    std::unique_ptr<Downloader> inner;

private:
    const Resources& resources_;
};

}  // namespace

SceneReloader::SceneReloader(Engine& engine, std::unique_ptr<FileWatcher> watcher)
    : engine_(engine), watcher_(std::move(watcher)) {
    engine_.resources().recordUses(true);
    if (auto& download = engine_.services().download) {
        auto noting = std::make_unique<NotingDownloader>(std::move(download), engine_.resources());
        recorder_ = noting.get();
        download = std::move(noting);
    }
}

SceneReloader::~SceneReloader() {
    engine_.resources().recordUses(false);
    auto& download = engine_.services().download;
    if (recorder_ && download.get() == recorder_) download = std::move(static_cast<NotingDownloader*>(recorder_)->inner);
}

bool SceneReloader::start(const std::string& name) {
    SceneBuildResult built = engine_.prepareScene(name);
    for (auto& e : built.errors) engine_.log().Error(e);
    if (!built.root) {
        // An empty scene under its name: what it asked for is noted, so fixing any of it starts it.
        engine_.newScene(name);
        engine_.log().Error("scene \"" + name + "\" was not loaded; it starts once its files are fixed");
        showErrors(built.errors);
        return false;
    }
    engine_.startScene(name, std::move(built.root));
    if (!built.errors.empty()) showErrors(built.errors);
    return true;
}

bool SceneReloader::uses(const std::string& changed) const {
    const auto& used = engine_.resources().uses();
    if (used.count(changed) || used.count(withoutExtension(changed))) return true;
    // A folder that went or came: whatever the scene asked for below it.
    std::string folder = changed + "/";
    auto below = used.lower_bound(folder);
    return below != used.end() && below->starts_with(folder);
}

void SceneReloader::update(float realSeconds) {
    if (std::vector<std::string> notes = watcher_->takeNotes(); !notes.empty()) {
        for (const std::string& n : notes) engine_.log().Warning(n);
        note_ = notes.back();
        noteSince_ = reloads_;
        showNotice();
    }
    std::vector<std::string> fresh = watcher_->takeChanges();
    if (!fresh.empty()) {
        pending_.insert(fresh.begin(), fresh.end());
        quietFor_ = 0;
        return;
    }
    if (pending_.empty()) return;
    quietFor_ += realSeconds;
    if (quietFor_ < kQuietSeconds) return;
    std::vector<std::string> changed(pending_.begin(), pending_.end());
    pending_.clear();
    quietFor_ = 0;
    // Asked before the refresh: the scene's uses are what it asked for when it was built.
    bool touched = std::any_of(changed.begin(), changed.end(), [this](const std::string& c) { return uses(c); });
    // Every change refreshes, so that a file the next scene uses is never served stale.
    engine_.resources().refresh(changed);
    if (onRefresh) onRefresh(changed);
    if (touched) reload();
}

void SceneReloader::reload() {
    // A note of the watching stays for the reload its changes bring, and goes with the one after.
    if (reloads_ > noteSince_) note_.clear();
    ++reloads_;
    std::string name = engine_.activeSceneName();
    SceneBuildResult built = engine_.prepareScene(name);
    for (auto& e : built.errors) engine_.log().Error(e);
    if (!built.root) {
        engine_.log().Warning("scene \"" + name + "\" was not reloaded; the last good one plays on");
        showErrors(built.errors);
        return;
    }
    engine_.startScene(name, std::move(built.root));
    engine_.log().Info("scene \"" + name + "\" reloaded");
    errors_ = built.errors;  // pictures or sounds that are not there, or none
    showNotice();
}

void SceneReloader::showErrors(const std::vector<std::string>& errors) {
    errors_ = errors;
    if (errors_.empty()) errors_.push_back("scene \"" + engine_.activeSceneName() + "\" could not be built");
    showNotice();
}

void SceneReloader::showNotice() {
    std::string text;
    for (const std::string& e : errors_) text += (text.empty() ? "" : "\n") + e;
    if (!note_.empty()) text += (text.empty() ? "" : "\n") + note_;
    engine_.setNotice(std::move(text), errors_.empty() ? "" : kHint);
}

}  // namespace tiga
