// Waking a subtree as it is shown: every object gets its moments once, however its siblings reorder it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine.h"
#include "tests/support/probe.h"

namespace tiga {
namespace {

using test::journal;
using test::Probe;

// Puts its next sibling in front of itself during the moment it is asked to.
class Reorderer : public Component {
    TIGA_COMPONENT(Reorderer)
public:
    bool inOnEnable = false;
    void Awake() override {
        if (!inOnEnable) moveNext();
    }
    void OnEnable() override {
        if (inOnEnable) moveNext();
    }
    static void describe(TypeBuilder<Reorderer>&) {}

private:
    void moveNext() {
        GameObject* parent = gameObject().parent();
        if (parent && parent->childCount() > 1 && parent->childAt(0) == &gameObject()) parent->childAt(1)->SetAsFirstSibling();
    }
};

size_t noted(const std::string& line) { return static_cast<size_t>(std::count(journal().begin(), journal().end(), line)); }

TEST(Awaken, AnObjectMovedInFrontOfItsSiblingStillWakesOnce) {
    for (bool inOnEnable : {false, true}) {
        SCOPED_TRACE(inOnEnable ? "moved during OnEnable" : "moved during Awake");
        test::registerProbe();
        TypeRegistry::global().ensure<Reorderer>();
        journal().clear();
        Engine engine{{TIGA_TEST_FIXTURES "/engine", ""}};
        GameObject& panel = engine.newScene("Moves").AddChild("Panel");
        panel.SetActive(false);
        panel.AddChild("First").AddComponent<Reorderer>().inOnEnable = inOnEnable;
        panel.AddChild("Moved").AddComponent<Probe>();

        panel.SetActive(true);
        engine.frame(1.0f / 60);
        EXPECT_EQ(panel.childAt(0)->name, "Moved");
        EXPECT_EQ(noted("Moved Awake"), 1u);
        EXPECT_EQ(noted("Moved OnEnable"), 1u);
        EXPECT_EQ(noted("Moved Start"), 1u);
    }
}

}  // namespace
}  // namespace tiga
