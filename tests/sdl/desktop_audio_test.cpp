// The player's sound and speech from start to end, each in a process of its own, so that what is loaded
// is this test's doing: nothing before the player says so, everything after, and a quit while loading.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine.h"
#include "platform/sdl/desktop_audio.h"
#include "platform/sdl/espeak_api.h"
#include "platform/sdl/mixer_api.h"
#include "platform/sdl/sdl_sound.h"

namespace tiga {
namespace {

EngineConfig smallConfig() {
    EngineConfig config;
    config.contentDir = TIGA_TEST_FIXTURES "/sdl";
    return config;
}

AudioClip click() {
    AudioClip clip;
    clip.name = "click";
    clip.file = std::string(TIGA_TEST_CONTENT) + "/sounds/click.wav";
    return clip;
}

bool inProcess(const char* soname) {
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// Counts what is not as it should be, and says what on stderr (which the failed test shows).
struct Faults {
    int count = 0;
    void expect(bool ok, const char* what) {
        if (ok) return;
        std::fprintf(stderr, "%s\n", what);
        ++count;
    }
};

// The player's first frames: install, music asked for in the first frame, speech started, then the libraries.
int startUp() {
    Faults faults;
    const int music = 0;
    Engine engine(smallConfig());
    DesktopAudio audio;
    audio.install(engine);
    engine.services().speech->Initialize("en-US");
    engine.services().sound->play(&music, click(), 1, 1, true);
    audio.update();
    faults.expect(!inProcess(MixerApi::soname), "SDL2_mixer was in the process before startLoading");
    faults.expect(!inProcess(EspeakApi::soname), "espeak-ng was in the process before startLoading");
    faults.expect(SDL_WasInit(SDL_INIT_AUDIO) == 0, "the audio system started before startLoading");
    audio.startLoading();
    faults.expect(audio.waitUntilReady(), "the sound device did not open");
    faults.expect(inProcess(EspeakApi::soname), "espeak-ng was not loaded for the speech");
    faults.expect(static_cast<SdlSound&>(*engine.services().sound).channelOf(&music) >= 0,
                  "the music asked for in the first frame does not play");
    faults.expect(engine.log().entries().empty(), "something was logged");
    return faults.count;
}

// The game quits in its second frame, the libraries still loading: the loader and the speech thread are
// joined, and the sanitizer finds nothing left over when the process ends.
int quitWhileLoading() {
    Engine engine(smallConfig());
    DesktopAudio audio;
    audio.install(engine);
    engine.services().speech->Speak("never heard");
    const int music = 0;
    engine.services().sound->play(&music, click(), 1, 1, true);
    audio.startLoading();
    audio.update();
    return 0;
}

class DesktopAudioInItsOwnProcess : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }  // the test runs again, alone
};

TEST_F(DesktopAudioInItsOwnProcess, LoadsNothingUntilThePlayerSaysSoThenPlaysWhatWaited) {
    EXPECT_EXIT(std::exit(startUp()), ::testing::ExitedWithCode(0), "");
}

TEST_F(DesktopAudioInItsOwnProcess, QuitsCleanlyWhileTheLibrariesLoad) {
    EXPECT_EXIT(std::exit(quitWhileLoading()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tiga
