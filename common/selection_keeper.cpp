// Keeping a control selected.
#include "common/selection_keeper.h"

#include "common/scene_steps.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {

// Saves the current selection on each enable and then selects its own button; Update refills an
// empty selection while `forceSelect` is on.
void SelectionKeeper::OnEnable() {
    EventSystem* events = engine().eventSystem();
    if (!events) return;
    // Read before the select below, or the button itself would be saved as the previous one.
    previousButton = events->currentSelectedGameObject();
    if (selectedButton) select(events, selectedButton.get());
}

void SelectionKeeper::Update() {
    if (!forceSelect) return;
    EventSystem* events = engine().eventSystem();
    if (events && !events->currentSelectedGameObject()) select(events, selectedButton.get());
}

void SelectionKeeper::RevertSelection() { select(engine().eventSystem(), previousButton.get()); }

}  // namespace tiga
