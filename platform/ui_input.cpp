// UI input processing.
#include "platform/ui_input.h"

#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {

void processUiInput(Engine&) {}

Button* buttonAt(Engine&, Vec2) { return nullptr; }

}  // namespace tiga
