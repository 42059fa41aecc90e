// The start menu's start-up of speech and the banner: speech at every start, the advertising service
// once a process, and one banner that a failed load gives up for the next start to replace.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/headless/recorders.h"
#include "shell/advert_start.h"
#include "shell/shell_types.h"

namespace tiga {
namespace {

constexpr float kFrame = 1.0f / 60;

// One per test. The banner and the service's start belong to the process, so each test begins as a
// new process would.
struct StartMenu {
    Engine engine;
    explicit StartMenu(Services services = Services::headless()) : engine({TIGA_TEST_FIXTURES "/shell", ""}, std::move(services)) {
        registerShellTypes();
        AdmobController::shared = {};
    }
    // A scene carrying the controller, started by one frame.
    void enter(const std::string& scene) {
        engine.newScene(scene).AddChild("Adverts").AddComponent<AdmobController>().bannerUnitId = "menu-banner";
        engine.frame(kFrame);
    }
    ScriptedAds& ads() { return static_cast<ScriptedAds&>(*engine.services().ads); }
    RecordedSpeech& speech() { return static_cast<RecordedSpeech&>(*engine.services().speech); }
    bool problems() {
        for (auto& e : engine.log().entries())
            if (e.level != LogLevel::Info) return true;
        return false;
    }
};

TEST(AdvertStart, SpeechStartsEveryTimeTheServiceAndTheBannerOnce) {
    StartMenu menu;
    menu.enter("CS_StartMenu");
    EXPECT_EQ(menu.speech().locale, "en-US");
    EXPECT_EQ(menu.ads().initializations, 1);
    EXPECT_EQ(menu.ads().bannersCreated, 1);
    EXPECT_EQ(menu.ads().bannerUnit, "menu-banner");
    EXPECT_EQ(menu.ads().bannerSize, menu.ads().adaptiveBannerSize());
    EXPECT_EQ(menu.ads().bannerState(), AdService::State::Shown);

    menu.speech().locale.clear();
    menu.enter("CS_Second");
    EXPECT_EQ(menu.speech().locale, "en-US") << "speech is started at every start";
    EXPECT_EQ(menu.ads().initializations, 1);
    EXPECT_EQ(menu.ads().bannersCreated, 1) << "the banner stays across scenes";
    EXPECT_EQ(menu.ads().bannerState(), AdService::State::Shown);

    EXPECT_EQ(menu.speech().stops, 0);
    menu.engine.shutdown();
    EXPECT_EQ(menu.speech().stops, 1);
    EXPECT_FALSE(menu.problems());
}

TEST(AdvertStart, AFailedBannerIsDestroyedAndTheNextStartMakesAnother) {
    StartMenu menu;
    menu.ads().failLoads = true;
    menu.enter("CS_StartMenu");
    EXPECT_EQ(menu.ads().bannersCreated, 1);
    menu.engine.frame(kFrame);  // the failure is told at the next update
    EXPECT_EQ(menu.ads().bannerState(), AdService::State::None) << "the failed banner was not destroyed";
    EXPECT_EQ(AdmobController::shared.bannerView, 0);

    menu.ads().failLoads = false;
    menu.enter("CS_Second");
    EXPECT_EQ(menu.ads().bannersCreated, 2);
    EXPECT_EQ(menu.ads().bannerState(), AdService::State::Shown);
    EXPECT_EQ(menu.ads().initializations, 1);
}

TEST(AdvertStart, WithoutAnAdvertServiceSpeechStillStarts) {
    Services services = Services::headless();
    services.ads = nullptr;
    StartMenu menu(std::move(services));
    menu.enter("CS_StartMenu");
    menu.engine.frame(kFrame);
    EXPECT_EQ(menu.speech().locale, "en-US");
    menu.engine.shutdown();
    EXPECT_EQ(menu.speech().stops, 1);
    EXPECT_FALSE(menu.problems());
}

}  // namespace
}  // namespace tiga
