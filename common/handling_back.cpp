// Quitting on the back key.
#include "common/handling_back.h"

#include "platform/engine.h"

namespace tiga {

void HandlingBack::Update() {
    if (engine().input().GetKeyUp("Escape")) engine().Quit();
}

}  // namespace tiga
