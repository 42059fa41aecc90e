// A test component that writes down its moments and the named calls it receives.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/object_ref_type.h"

namespace tiga::test {

// Probes write to one journal for the whole process, each line starting with the name of the
// probe's object, so a test can check the order of moments across several objects. Lifecycle
// methods, named calls and routines all write through note(). Nothing here empties the journal, so
// lines of earlier tests stay until a test clears them.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Probe : public Component {
    TIGA_COMPONENT(Probe)
public:
    Ref<GameObject> friendObject;
    int counter = 0;
    std::string lastArg;

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    // Counted instead of noted, so fixed ticks do not fill the journal.
    void FixedUpdate() override { ++fixedTicks; }
    void Update() override {
        if (logUpdates) note("Update");
    }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnApplicationQuit() override { note("Quit"); }

    void Noted(std::string arg) {
        lastArg = arg;
        note("Noted " + arg);
    }
    void Count() { ++counter; }

    // Steps: one line before the first wait, one after it.
    Routine Wait(float seconds) {
        note("routine begins");
        co_await Seconds{seconds};
        note("routine waited");
    }
    Routine WaitReal(float seconds) {
        co_await RealSeconds{seconds};
        note("real wait over");
    }
    Routine WaitTicks(int ticks) {
        // Each round waits for one more tick; with 0 ticks the line is written without a wait.
        for (int i = 0; i < ticks; ++i) co_await FixedTick{};
        note("ticks over");
    }
    Routine WaitEnd() {
        co_await EndOfFrame{};
        note("end of frame");
    }

    static void describe(TypeBuilder<Probe>& t) {
        // `friend` is a C++ keyword, so the member behind that name is friendObject.
        t.field("friend", &Probe::friendObject).state("counter", &Probe::counter);
        // Of the routines, Wait alone gets a name here.
        t.op("Noted", &Probe::Noted).op("Count", &Probe::Count).op("Wait", &Probe::Wait);
    }

    int fixedTicks = 0;
    bool logUpdates = false;

private:
    void note(const std::string& what) { journal().push_back(gameObject().name + " " + what); }
};

inline void registerProbe() { TypeRegistry::global().ensure<Probe>(); }

}  // namespace tiga::test
