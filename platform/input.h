// Input as scripts read it (named axes and buttons, keys, mouse, touches) and as backends feed it.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/math.h"

namespace tiga {

enum class DeviceType { Desktop, Handheld, Console };

class Input {
public:
    // ---- what scripts read
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const { return GetAxis(name); }
    bool GetButton(const std::string& name) const { return held_.count(name) > 0; }
    bool GetButtonDown(const std::string& name) const { return down_.count(name) > 0; }
    bool GetButtonUp(const std::string& name) const { return up_.count(name) > 0; }
    // Keys by name ("Escape"); the back key of a phone is "Escape".
    bool GetKey(const std::string& key) const { return GetButton("key:" + key); }
    bool GetKeyDown(const std::string& key) const { return GetButtonDown("key:" + key); }
    bool GetKeyUp(const std::string& key) const { return GetButtonUp("key:" + key); }
    bool GetMouseButton(int button) const { return button == 0 && pointerHeld_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && pointerDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && pointerUp_; }
    Vec2 mousePosition() const { return pointer_; }
    int touchCount() const { return touches_; }

    bool multiTouchEnabled = true;
    DeviceType deviceType = DeviceType::Desktop;

    // ---- what backends and the runner feed
    void setAxis(const std::string& name, float value);  // held until changed
    void pressButton(const std::string& name);           // goes down now
    void releaseButton(const std::string& name);         // goes up now
    void pressKey(const std::string& key) { pressButton("key:" + key); }
    void releaseKey(const std::string& key) { releaseButton("key:" + key); }
    void pointerPress(Vec2 at);
    void pointerRelease(Vec2 at);
    void pointerMove(Vec2 to);  // feeds "Mouse X" and "Mouse Y" for this frame
    void setTouchCount(int count) { touches_ = count; }
    bool pointerPressedThisFrame() const { return pointerDown_; }
    bool pointerReleasedThisFrame() const { return pointerUp_; }
    Vec2 pointerPressPosition() const { return pressAt_; }

    // Clears what lasts one frame: downs, ups and mouse motion.
    void endFrame();

private:
    std::map<std::string, float> axes_;
    std::map<std::string, float> motion_;
    std::set<std::string> held_, down_, up_;
    Vec2 pointer_, pressAt_;
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    int touches_ = 0;
};

}  // namespace tiga
