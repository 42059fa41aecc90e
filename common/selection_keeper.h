// Keeps a control selected for players on the keys or a controller: selects a button when its object
// is shown, can hold on to a selection at all times, and gives back what was selected before.
#pragma once

#include "platform/object_ref_type.h"
#include "platform/type_info.h"

namespace tiga {

class SelectionKeeper : public Component {
public:
    Ref<GameObject> selectedButton;
    Ref<GameObject> previousButton;  // state: what was selected when this was last shown
    bool forceSelect = false;

    void RevertSelection();

    void OnEnable() override;
    void Update() override;

protected:
    SelectionKeeper() = default;
    template <class C>
    static void describeKeeper(TypeBuilder<C>& t) {
        using K = SelectionKeeper;
        t.field("selectedButton", &K::selectedButton).state("previousButton", &K::previousButton);
        t.field("forceSelect", &K::forceSelect).op("RevertSelection", &K::RevertSelection);
    }
};

class YemoSelectButton : public SelectionKeeper {
    TIGA_COMPONENT(YemoSelectButton)
public:
    static void describe(TypeBuilder<YemoSelectButton>& t) { describeKeeper(t); }
};

class KwilSelectButton : public SelectionKeeper {
    TIGA_COMPONENT(KwilSelectButton)
public:
    static void describe(TypeBuilder<KwilSelectButton>& t) { describeKeeper(t); }
};

class ZuvoSelectButton : public SelectionKeeper {
    TIGA_COMPONENT(ZuvoSelectButton)
public:
    static void describe(TypeBuilder<ZuvoSelectButton>& t) { describeKeeper(t); }
};

}  // namespace tiga
