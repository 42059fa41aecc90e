// A small engine component for buttons that change the scene or quit, without delay or sound.
#pragma once

#include <string>

#include "platform/type_info.h"

namespace tiga {

class SceneSwitch : public Component {
    TIGA_COMPONENT(SceneSwitch)
public:
    std::string sceneName;
    void Load();
    void Quit();
    static void describe(TypeBuilder<SceneSwitch>& t);
};

}  // namespace tiga
