// SDL's events as the engine's input.
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <cmath>

namespace tiga {

namespace {

// Turns each SDL event into calls on Input, and hands back a WindowAction for what concerns the
// window. Arrow keys, pad buttons and the stick each write their own slot of a Direction, and
// setDirection publishes the strongest slot as the axis. Held directions, open controllers and
// fingers are remembered between events, so a press and its release must reach the same object.
constexpr float stickDeadZone = 0.2f;

Vec2 canvasPoint(const Viewport& view, int x, int y) {
    return view.toCanvas({static_cast<float>(x), static_cast<float>(y)});
}

}  // namespace

// Sizes are compared but the signed value is returned. On a tie the earlier source stays, in the
// order Keys, Pad, Stick: Keys at -1 against Stick at 1 gives -1.
float SdlInput::Direction::combined() const {
    float best = 0;
    for (float v : value)
        if (std::fabs(v) > std::fabs(best)) best = v;
    return best;
}

// A raw 19660 is about 0.6, which becomes (0.6 - 0.2) / 0.8, or about 0.5; a raw 3000, about 0.09,
// reads 0.
float SdlInput::stickValue(Sint16 raw) {
    // The lowest raw value, -32768, divides to just below -1, hence the clamp.
    float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    if (std::fabs(v) < stickDeadZone) return 0;
    // Rescaled past the dead zone, so a stick pushed all the way still reads 1.
    return std::copysign((std::fabs(v) - stickDeadZone) / (1 - stickDeadZone), v);
}

SdlInput::~SdlInput() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

// Releases come through here too, with 0, so the axis falls back to whatever another source still
// holds.
void SdlInput::setDirection(Direction& d, Source source, float value, const char* axis, Input& input) {
    d.value[source] = value;
    input.setAxis(axis, d.combined());
}

SdlInput::WindowAction SdlInput::handle(const SDL_Event& event, Input& input, const Viewport& view) {
    switch (event.type) {
        case SDL_QUIT: return WindowAction::Quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED)
                return WindowAction::Redraw;
            return WindowAction::None;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11) {
                // Only the first press toggles; the repeats of a held key would flip the window
                // back and forth.
                if (!event.key.repeat) return WindowAction::ToggleFullscreen;
                return WindowAction::None;
            }
            [[fallthrough]];
        case SDL_KEYUP: key(event.key, input); return WindowAction::None;
        case SDL_MOUSEMOTION:
            input.pointerMove(canvasPoint(view, event.motion.x, event.motion.y));
            return WindowAction::None;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) input.pointerPress(canvasPoint(view, event.button.x, event.button.y));
            return WindowAction::None;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) input.pointerRelease(canvasPoint(view, event.button.x, event.button.y));
            return WindowAction::None;
        // A touch screen's synthesised mouse events press the buttons; fingers only count as touches.
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: finger(event.tfinger, input); return WindowAction::None;
        case SDL_CONTROLLERDEVICEADDED:
            // On arrival `which` is a device index, but on removal it is an instance id, so the
            // map is keyed by the instance id taken from the opened controller.
            if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            return WindowAction::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                // A stick pushed over as its controller goes could otherwise leave its last value
                // in the axis. An arrow key still held keeps its own slot.
                setDirection(horizontal_, Stick, 0, "Horizontal", input);
                setDirection(vertical_, Stick, 0, "Vertical", input);
            }
            return WindowAction::None;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's stick y grows downwards; "Vertical" grows upwards.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                setDirection(horizontal_, Stick, stickValue(event.caxis.value), "Horizontal", input);
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                setDirection(vertical_, Stick, -stickValue(event.caxis.value), "Vertical", input);
            return WindowAction::None;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: controllerButton(event.cbutton, input); return WindowAction::None;
        default: return WindowAction::None;
    }
}

void SdlInput::key(const SDL_KeyboardEvent& event, Input& input) {
    // Input hears one press and one release however long a key is held.
    if (event.repeat) return;
    bool down = event.type == SDL_KEYDOWN;
    float on = down ? 1.0f : 0.0f;
    const char* name = SDL_GetKeyName(event.keysym.sym);
    if (name && *name) {
        if (down) input.pressKey(name);
        else input.releaseKey(name);
    }
    auto button = [&](const char* b) { down ? input.pressButton(b) : input.releaseButton(b); };
    switch (event.keysym.sym) {
        case SDLK_LEFT: keyLeft_ = on; break;
        case SDLK_RIGHT: keyRight_ = on; break;
        case SDLK_UP: keyUp_ = on; break;
        case SDLK_DOWN: keyDown_ = on; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        // Returns rather than breaks, as no direction changed and the axes need no update.
        case SDLK_SPACE: button("Submit"); return;
        case SDLK_AC_BACK:
            // A phone's back key reads as Escape, as the games expect.
            down ? input.pressKey("Escape") : input.releaseKey("Escape");
            [[fallthrough]];
        case SDLK_ESCAPE: button("Cancel"); return;
        default: return;
    }
    // Opposite keys cancel out: left and right together give 1 - 1 = 0, and letting go of left
    // then gives 1.
    setDirection(horizontal_, Keys, keyRight_ - keyLeft_, "Horizontal", input);
    setDirection(vertical_, Keys, keyUp_ - keyDown_, "Vertical", input);
}

// Pad directions are kept apart from the arrow keys', so releasing one does not clear the other.
// All controllers share these four fields.
void SdlInput::controllerButton(const SDL_ControllerButtonEvent& event, Input& input) {
    bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    float on = down ? 1.0f : 0.0f;
    auto button = [&](const char* b) { down ? input.pressButton(b) : input.releaseButton(b); };
    switch (event.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: padLeft_ = on; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: padRight_ = on; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: padUp_ = on; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: padDown_ = on; break;
        case SDL_CONTROLLER_BUTTON_A: button("Submit"); return;
        case SDL_CONTROLLER_BUTTON_B: button("Cancel"); return;
        default: return;
    }
    setDirection(horizontal_, Pad, padRight_ - padLeft_, "Horizontal", input);
    setDirection(vertical_, Pad, padUp_ - padDown_, "Vertical", input);
}

void SdlInput::finger(const SDL_TouchFingerEvent& event, Input& input) {
    // Keyed by finger id, so a finger reported down twice counts once.
    if (event.type == SDL_FINGERDOWN) fingers_[event.fingerId] = true;
    else fingers_.erase(event.fingerId);
    // Fingers are tracked in full even with multi-touch off: lifting one of two still reports 1,
    // not 0.
    int count = static_cast<int>(fingers_.size());
    // With multi-touch off, a second finger is not there for the game.
    input.setTouchCount(input.multiTouchEnabled ? count : std::min(count, 1));
}

}  // namespace tiga
