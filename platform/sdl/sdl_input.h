// SDL's events as the engine's input: pointer, touches, keys, a game controller, and the window's own keys.
#pragma once

#include <SDL.h>

#include <map>

#include "platform/input.h"
#include "platform/sdl/viewport.h"

namespace tiga {

class SdlInput {
public:
    enum class WindowAction { None, ToggleFullscreen, Quit, Redraw };

    // Feeds one event into `input`; what concerns the window itself comes back as an action.
    WindowAction handle(const SDL_Event& event, Input& input, const Viewport& view);
    // Closes the controllers that were opened.
    ~SdlInput();

    // A stick's raw value as an axis in -1..1, with a dead zone around the centre.
    static float stickValue(Sint16 raw);

private:
    enum Source { Keys, Pad, Stick, SourceCount };
    struct Direction {
        float value[SourceCount] = {0, 0, 0};
        // The source pushed furthest wins, so a resting stick does not cancel an arrow key.
        float combined() const;
    };
    void key(const SDL_KeyboardEvent& event, Input& input);
    void controllerButton(const SDL_ControllerButtonEvent& event, Input& input);
    void setDirection(Direction& d, Source source, float value, const char* axis, Input& input);
    void finger(const SDL_TouchFingerEvent& event, Input& input);

    Direction horizontal_, vertical_;
    float keyLeft_ = 0, keyRight_ = 0, keyUp_ = 0, keyDown_ = 0;
    float padLeft_ = 0, padRight_ = 0, padUp_ = 0, padDown_ = 0;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, bool> fingers_;
};

}  // namespace tiga
