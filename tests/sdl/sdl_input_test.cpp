// The window's events as the game's input: where a click lands on the canvas, keys, sticks, touches.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_input.h"

namespace tiga {
namespace {

// Checks how window coordinates and SDL events become the game's input. Viewport::fit is tested by
// itself first, over several window shapes, because clicks are later turned into canvas positions
// through it. The other tests build SDL events by hand and send them through Feed, whose SdlInput
// writes keys, sticks and touches into an Input and returns what concerns the window as an action.
// State carries over from one event to the next within a test, so the order of the sends matters,
// and endFrame separates one frame's presses from the next.
struct LetterboxCase {
    int width, height;
    float x, y, scale;
};

class Letterboxing : public ::testing::TestWithParam<LetterboxCase> {};

// The scale is the smaller of the width and height ratios, and the space left over is split
// evenly. For 1000 x 1000 that is 1000 / 1920, a picture 562.5 high with (1000 - 562.5) / 2 =
// 218.75 above it.
TEST_P(Letterboxing, FitsTheWholeCanvasCentred) {
    const auto& c = GetParam();
    Viewport v = Viewport::fit(c.width, c.height, {1920, 1080});
    // A thousandth of a pixel either way is the same pixel.
    EXPECT_NEAR(v.x, c.x, 1e-3);
    EXPECT_NEAR(v.y, c.y, 1e-3);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    // The canvas's corners land on the picture's edges, and back.
    Vec2 topLeft = v.toPixels({0, 1080}), bottomRight = v.toPixels({1920, 0});
    // Canvas y grows upwards and pixel y downwards, so the canvas's top, 1080, lands on the
    // smaller pixel y.
    EXPECT_NEAR(topLeft.x, c.x, 1e-3);
    EXPECT_NEAR(topLeft.y, c.y, 1e-3);
    EXPECT_NEAR(bottomRight.x, c.width - c.x, 1e-3);
    EXPECT_NEAR(bottomRight.y, c.height - c.y, 1e-3);
    Vec2 back = v.toCanvas(v.toPixels({300, 200}));
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, 200, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Windows, Letterboxing,
                         ::testing::Values(LetterboxCase{1920, 1080, 0, 0, 1}, LetterboxCase{1280, 720, 0, 0, 2.0f / 3},
                                           LetterboxCase{1000, 1000, 0, 218.75f, 1000.0f / 1920},  // portrait-ish: bars above and below
                                           LetterboxCase{720, 1280, 0, 437.5f, 0.375f},            // a phone held upright
                                           LetterboxCase{2560, 1080, 320, 0, 1}));                // wide: bars at the sides

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// control is an axis or a button number depending on type, and value counts for axis motion only.
SDL_Event controller(Uint32 type, Uint8 control, Sint16 value = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_CONTROLLERAXISMOTION) {
        e.caxis.axis = control;
        e.caxis.value = value;
    } else {
        e.cbutton.type = type;
        e.cbutton.button = control;
    }
    return e;
}

// One SdlInput and one Input last the whole test, so held keys and stick positions persist between
// sends. The view is passed with each event, so a test may replace it before sending.
struct Feed {
    SdlInput sdl;
    Input input;
    Viewport view = Viewport::fit(1280, 720, {1920, 1080});
    SdlInput::WindowAction send(const SDL_Event& e) { return sdl.handle(e, input, view); }
};

TEST(SdlInput, ArrowsDpadAndStickFeedTheAxesTheFurthestPushWins) {
    Feed f;
    f.send(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    EXPECT_EQ(f.input.GetAxis("Horizontal"), -1);
    f.send(keyEvent(SDL_KEYDOWN, SDLK_UP));
    EXPECT_EQ(f.input.GetAxis("Vertical"), 1);
    // A stick at rest does not cancel a held key; one pushed down beats nothing.
    f.send(controller(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 0));
    EXPECT_EQ(f.input.GetAxis("Horizontal"), -1);
    f.send(keyEvent(SDL_KEYUP, SDLK_LEFT));
    f.send(keyEvent(SDL_KEYUP, SDLK_UP));
    EXPECT_EQ(f.input.GetAxis("Horizontal"), 0);
    f.send(controller(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, 32767));  // SDL's down
    // The sign flips: a full push down is +32767 to SDL and -1 to the game.
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), -1);
    f.send(controller(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, 3000));  // inside the dead zone
    // 3000 of 32767 is about 9 percent of the travel, and it reads as exactly 0, not as a small
    // push.
    EXPECT_EQ(f.input.GetAxis("Vertical"), 0);
    f.send(controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    EXPECT_EQ(f.input.GetAxis("Horizontal"), 1);
    f.send(controller(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    EXPECT_EQ(f.input.GetAxis("Horizontal"), 0);
}

TEST(SdlInput, SubmitCancelAndTheBackKey) {
    Feed f;
    for (SDL_Keycode k : {SDLK_RETURN, SDLK_SPACE, SDLK_KP_ENTER}) {
        f.send(keyEvent(SDL_KEYDOWN, k));
        EXPECT_TRUE(f.input.GetButtonDown("Submit")) << k;
        f.send(keyEvent(SDL_KEYUP, k));
        // Without this, Submit would still count as just pressed from the key before, and the next
        // key's check would prove nothing.
        f.input.endFrame();
    }
    f.send(controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(f.input.GetButtonDown("Submit"));
    f.input.endFrame();
    // A held key's repeats are not new presses.
    f.send(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(f.input.GetButtonDown("Cancel"));
    EXPECT_TRUE(f.input.GetKeyDown("Escape"));
    f.input.endFrame();
    f.send(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true));
    EXPECT_FALSE(f.input.GetKeyDown("Escape"));
    f.send(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_TRUE(f.input.GetKeyUp("Escape"));
    EXPECT_TRUE(f.input.GetButtonUp("Cancel"));
    // Clears Escape's own release, so that the GetKeyUp below can come only from the back key.
    f.input.endFrame();
    // A phone's back key is Escape to the game.
    f.send(keyEvent(SDL_KEYUP, SDLK_AC_BACK));
    EXPECT_TRUE(f.input.GetKeyUp("Escape"));
}

TEST(SdlInput, ClicksLandOnTheCanvasThroughTheLetterbox) {
    Feed f;
    f.view = Viewport::fit(1280, 1280, {1920, 1080});  // bars of 280 pixels above and below
    f.send(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 280));  // the canvas's top edge, in the middle
    EXPECT_TRUE(f.input.GetMouseButtonDown(0));
    EXPECT_NEAR(f.input.pointerPressPosition().x, 960, 1e-3);
    EXPECT_NEAR(f.input.pointerPressPosition().y, 1080, 1e-3);
    // The canvas is 1280 * 1080 / 1920 = 720 pixels high here, so row 280 + 720 = 1000 is its
    // bottom edge, canvas y 0.
    f.send(mouseButton(SDL_MOUSEBUTTONUP, 0, 1000));
    EXPECT_TRUE(f.input.GetMouseButtonUp(0));
    EXPECT_NEAR(f.input.mousePosition().y, 0, 1e-3);
}

TEST(SdlInput, FingersCountAsTouchesUpToOneWithoutMultiTouch) {
    Feed f;
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.type = SDL_FINGERDOWN;
    for (SDL_FingerID id : {1, 2}) {
        e.tfinger.fingerId = id;
        f.send(e);
    }
    EXPECT_EQ(f.input.touchCount(), 2);
    f.input.multiTouchEnabled = false;
    e.tfinger.fingerId = 3;
    f.send(e);
    // Three fingers have gone down and none has lifted, yet the count is 1 while multi-touch is
    // off.
    EXPECT_EQ(f.input.touchCount(), 1);
    e.type = e.tfinger.type = SDL_FINGERUP;
    for (SDL_FingerID id : {1, 2, 3}) {
        e.tfinger.fingerId = id;
        f.send(e);
    }
    EXPECT_EQ(f.input.touchCount(), 0);
}

TEST(SdlInput, WindowKeysAndEventsComeBackAsActions) {
    Feed f;
    EXPECT_EQ(f.send(keyEvent(SDL_KEYDOWN, SDLK_F11)), SdlInput::WindowAction::ToggleFullscreen);
    // A held F11 must not toggle again, or the window would flip in and out of fullscreen as the
    // key repeats.
    EXPECT_EQ(f.send(keyEvent(SDL_KEYDOWN, SDLK_F11, true)), SdlInput::WindowAction::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(f.send(quit), SdlInput::WindowAction::Quit);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(f.send(resized), SdlInput::WindowAction::Redraw);
}

}  // namespace
}  // namespace tiga
