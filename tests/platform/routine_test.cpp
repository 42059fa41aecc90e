// Routines as a task type: stopped from outside or from within, faulting, awaited, and outlived by their owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/download.h"
#include "platform/engine.h"

namespace tiga {
namespace {

// At this step 0.1 seconds take about 6 frames and 0.5 seconds about 30, which is where the frame
// counts in the tests come from.
constexpr float kFrame = 1.0f / 60;

// How often what a coroutine frame holds has ended. An argument copy ends only when the frame itself is
// freed; a local ends also when the body runs to its end.
struct Ends {
    int frame = 0;
    int local = 0;
};
using EndBook = std::map<std::string, Ends>;

// Names a routine in the notes. Passed by value it lives in the coroutine frame, so its end is the frame's end.
class Tag {
public:
    Tag(EndBook& book, std::string name) : book_(&book), name_(std::move(name)) {}
    // Handing a tag to a coroutine moves it from the caller's argument into the frame. The source
    // loses its book, so only the last holder counts and one frame gives exactly one end.
    Tag(Tag&& other) noexcept : book_(std::exchange(other.book_, nullptr)), name_(std::move(other.name_)) {}
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag&) = delete;
    ~Tag() {
        if (book_) ++(*book_)[name_].frame;
    }
    const std::string& name() const { return name_; }
    // The part writes to the same book under a longer name, so the inner routine of "outer" is
    // counted as "outer/inner".
    Tag sub(const std::string& part) const { return Tag(*book_, name_ + "/" + part); }
    // The reference is kept in a Local for the life of a routine. That works because adding names
    // to a std::map does not move the entries already there; a container that moves its entries
    // would leave it dangling.
    int& localEnds() const { return (*book_)[name_].local; }

private:
    EndBook* book_;
    std::string name_;
};

// Counts its own destruction, whether the body runs to its end, an exception unwinds it or the
// frame is freed in the middle of a wait.
struct Local {
    explicit Local(int& ends) : ends_(&ends) {}
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    ~Local() { ++*ends_; }
    int* ends_;
};

enum class Wait { Seconds, RealSeconds, FixedTick, EndOfFrame, NextFrame, Until, Inner };
enum class StopBy { OwnHandle, StopAllRoutines };
enum class Then { Waits, RunsToItsEnd, AwaitsAnother };
enum class FaultAt { FirstStep, AfterAWait, InItsWaitsTest };
enum class InnerEnd { AfterAWait, InItsFirstStep, Never, Faults };

// With false it throws an int, which a handler for std::exception does not catch, so the
// scheduler's handling of other types is tested too.
void fail(bool standard) {
    if (standard) throw std::runtime_error("the answer list is empty");
    throw 7;
}

class RoutineStepper : public Component {
    TIGA_COMPONENT(RoutineStepper)
public:
    // Must be set before any routine starts, since their first steps already write notes; Rig::add
    // does so.
    std::vector<std::string>* notes = nullptr;
    RoutineStepper* partner = this;  // where an awaited routine runs
    bool open = false;  // the test of an Until wait
    Routine self;       // a routine's own handle, kept where it can stop itself through it
    Routine inner;      // the routine an outer one awaits, kept for stopping it from outside
    Routine victim;     // what StopsVictim stops

    // Writes "begins", waits once in the chosen way, then writes "goes on". The first step runs
    // inside the call, so when the caller gets the handle the routine is already at its wait. The
    // second note is how the tests tell that a wait was passed.
    Routine Once(Tag tag, Wait wait, float seconds = 0.5f) {
        Local local(tag.localEnds());
        note(tag, "begins");
        switch (wait) {
            case Wait::Seconds: co_await Seconds{seconds}; break;
            case Wait::RealSeconds: co_await RealSeconds{seconds}; break;
            case Wait::FixedTick: co_await FixedTick{}; break;
            case Wait::EndOfFrame: co_await EndOfFrame{}; break;
            case Wait::NextFrame: co_await NextFrame{}; break;
            case Wait::Until: co_await WaitUntil{[this] { return open; }}; break;
            // The assignment comes before the await: the inner routine starts, its handle is kept
            // in the member, and only then does this routine wait for it.
            case Wait::Inner: co_await (inner = partner->Once(tag.sub("inner"), Wait::Seconds, seconds)); break;
        }
        note(tag, "goes on");
    }

    Routine StopsItself(Tag tag, StopBy by, Then then) {
        note(tag, "begins");
        if (by == StopBy::OwnHandle) {
            co_await NextFrame{};  // its handle is stored only once the call that started it has returned
            self.Stop();
        } else {
            // Needs no handle, so this way of stopping works in the very first step, before the
            // caller has stored one.
            StopAllRoutines();
        }
        // Written after the stop, so it shows that a running step is not cut off where it stops
        // itself.
        note(tag, "stopped");
        if (then == Then::Waits) co_await NextFrame{};
        // This routine starts after the stop and so is not touched by it, even though it belongs
        // to the same component by default.
        if (then == Then::AwaitsAnother) co_await partner->Once(tag.sub("inner"), Wait::NextFrame);
        if (then == Then::RunsToItsEnd) {
            note(tag, "ends its step");
            co_return;
        }
        note(tag, "goes on");
    }

    // Waits a frame before stopping, which gives the test time to store the victim whichever of
    // the two is started first.
    Routine StopsVictim(Tag tag) {
        co_await NextFrame{};
        victim.Stop();
        note(tag, "stopped its victim");
    }

    Routine Faults(Tag tag, FaultAt at, bool standard) {
        Local local(tag.localEnds());
        note(tag, "begins");
        if (at == FaultAt::AfterAWait) co_await NextFrame{};
        // The exception comes from the test the scheduler runs, not from the body. The return
        // after fail is not reached; it gives the lambda its bool result.
        if (at == FaultAt::InItsWaitsTest) co_await WaitUntil{[standard] {
            fail(standard);
            return true;
        }};
        // Reached directly for FirstStep and after one frame for AfterAWait. The lines below run
        // only if an exception did not end the routine.
        fail(standard);
        co_await NextFrame{};
        note(tag, "goes on");
    }

    // Keeps the handle of what it awaits, so a test can stop the inner routine or ask whether it
    // is done while this one waits.
    Routine Outer(Tag tag, InnerEnd end) {
        Local local(tag.localEnds());
        note(tag, "begins");
        co_await (inner = partner->Inner(tag.sub("inner"), end));
        note(tag, "goes on");
    }

    Routine Inner(Tag tag, InnerEnd end) {
        note(tag, "begins");
        // InItsFirstStep has no wait at all, so that routine is done before the outer one gets to
        // await it. Never can be ended only from outside.
        switch (end) {
            case InnerEnd::AfterAWait: co_await Seconds{0.1f}; break;
            case InnerEnd::InItsFirstStep: break;
            case InnerEnd::Never: co_await WaitUntil{[] { return false; }}; break;
            case InnerEnd::Faults:
                co_await NextFrame{};
                fail(true);
                break;
        }
        note(tag, "ends");
    }

    // The pointer is taken by value and lives in the frame, so the fetch exists at least as long
    // as the routine that reads it.
    Routine AwaitsFetch(Tag tag, std::shared_ptr<const Fetch> fetch) {
        Local local(tag.localEnds());
        note(tag, "begins");
        co_await FetchDone{fetch};
        note(tag, "reads \"" + fetch->text() + "\"");
    }

    Routine RemovesItself(Tag tag) {
        Local local(tag.localEnds());
        note(tag, "begins");
        co_await NextFrame{};
        // The request takes effect at the end of the frame, so the step goes on, writes its note
        // and begins another wait. That wait must not be passed.
        engine().Destroy(gameObject());
        note(tag, "asked for its removal");
        co_await Seconds{0.1f};
        note(tag, "goes on");
    }

private:
    void note(const Tag& tag, const std::string& what) { notes->push_back(tag.name() + " " + what); }
};

// An engine with an empty scene. The books come first: frames freed as the engine goes write into them.
struct Rig {
    EndBook ends;
    std::vector<std::string> notes;
    Engine engine{{TIGA_TEST_FIXTURES "/engine", ""}};

    Rig() {
        TypeRegistry::global().ensure<RoutineStepper>();
        engine.newScene("Routines");
    }
    RoutineStepper& add(const std::string& name, GameObject* parent = nullptr) {
        auto& s = (parent ? *parent : engine.sceneRoot()).AddChild(name).AddComponent<RoutineStepper>();
        // The component points at the list in the rig, which is why the list is declared before
        // the engine and is destroyed after it.
        s.notes = &notes;
        return s;
    }
    Tag tag(const std::string& name) { return Tag(ends, name); }
    void play(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    bool saw(const std::string& line) const { return std::find(notes.begin(), notes.end(), line) != notes.end(); }
    // A line that is not there gets the position after the last note, so check with saw before
    // comparing two positions.
    std::ptrdiff_t at(const std::string& line) const {
        return std::find(notes.begin(), notes.end(), line) - notes.begin();
    }
    // Counts the routines of the whole engine. Tests end with 0 here to show that none is left in
    // the scheduler.
    size_t routines() { return engine.scheduler().routineCount(); }
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (auto& e : engine.log().entries())
            if (e.level == LogLevel::Error) out.push_back(e.message);
        return out;
    }
};

TEST(RoutineStop, FromOutsideItNeverGoesPastItsWait) {
    struct Row {
        const char* name;
        Wait wait;
        // With 0 the routine is stopped before a single frame is played, since one frame could
        // already end such a short wait. The others are stopped 3 frames in, about halfway through
        // 0.1 seconds.
        int framesFirst;  // how far into the wait it is stopped
    };
    for (Row row : {Row{"game time", Wait::Seconds, 3}, Row{"real clock", Wait::RealSeconds, 3},
                    Row{"fixed tick", Wait::FixedTick, 0}, Row{"end of frame", Wait::EndOfFrame, 0},
                    Row{"next frame", Wait::NextFrame, 0}, Row{"a test", Wait::Until, 3},
                    Row{"another routine", Wait::Inner, 3}}) {
        SCOPED_TRACE(row.name);
        Rig rig;
        RoutineStepper& s = rig.add("Board");
        // Runs beside the stopped one on the same component, to show that stopping a handle does
        // not stop its neighbours.
        Routine keeps = s.Once(rig.tag("keeps"), Wait::Seconds, 0.1f);
        Routine stopped = s.Once(rig.tag("stopped"), row.wait, 0.1f);
        rig.play(row.framesFirst);
        ASSERT_FALSE(stopped.done());
        size_t before = rig.routines();

        stopped.Stop();
        EXPECT_TRUE(stopped.done());
        // The count falls by just one even in the row that awaits another routine: the inner one
        // is not stopped with the outer and runs to its own end below.
        EXPECT_EQ(rig.routines(), before - 1);
        EXPECT_EQ(rig.ends["stopped"].frame, 1) << "out of its step, it is freed at once";
        EXPECT_EQ(rig.ends["stopped"].local, 1);
        // Stopping twice, or through a handle that holds no routine, must do nothing; a second
        // free would show in the end counts.
        stopped.Stop();  // nothing left to stop
        Routine().Stop();

        // Half a second, well past the 0.1 seconds of each timed wait, so a routine that was only
        // delayed would have shown itself.
        rig.play(30);
        EXPECT_FALSE(rig.saw("stopped goes on"));
        EXPECT_TRUE(rig.saw("keeps goes on")) << "only the one routine is stopped";
        EXPECT_TRUE(keeps.done());
        EXPECT_EQ(rig.ends["stopped"].frame, 1);
        EXPECT_EQ(rig.ends["stopped"].local, 1);
        EXPECT_EQ(rig.routines(), 0u);
    }
}

TEST(RoutineStop, ByAnotherRoutineInThePassWhereItWouldGoOn) {
    // Both wait for the next frame, so both are due in the same pass; the order decides which runs first.
    for (bool stopperFirst : {true, false}) {
        SCOPED_TRACE(stopperFirst ? "the stopper's turn comes first" : "the victim's turn comes first");
        Rig rig;
        RoutineStepper& s = rig.add("Board");
        RoutineStepper& other = rig.add("Other");
        Routine stopper;
        // The order of starting is the order within the pass, so starting the stopper before or
        // after the victim picks the case.
        if (stopperFirst) stopper = s.StopsVictim(rig.tag("stopper"));
        s.victim = other.Once(rig.tag("victim"), Wait::NextFrame);
        if (!stopperFirst) stopper = s.StopsVictim(rig.tag("stopper"));

        rig.play(1);
        EXPECT_TRUE(rig.saw("stopper stopped its victim"));
        // If the victim's turn comes first, it has gone on and ended before the stop reaches it;
        // otherwise the stop takes away its turn in the same pass.
        EXPECT_EQ(rig.saw("victim goes on"), !stopperFirst);
        EXPECT_TRUE(s.victim.done());
        EXPECT_TRUE(stopper.done());
        EXPECT_EQ(rig.ends["victim"].frame, 1) << "stopping a routine that has just ended frees it once";
        EXPECT_EQ(rig.ends["victim"].local, 1);
        EXPECT_EQ(rig.routines(), 0u);
        rig.play(3);
        // The further frames must not bring the note a second time, nor for the first time in the
        // case where the victim was stopped.
        EXPECT_EQ(std::count(rig.notes.begin(), rig.notes.end(), "victim goes on"), stopperFirst ? 0 : 1);
        EXPECT_EQ(rig.ends["victim"].frame, 1);
    }
}

TEST(RoutineStop, FromInsideItsOwnStepTheStepEndsAndNothingAfterItsWaitRuns) {
    struct Row {
        const char* name;
        StopBy by;
        Then then;
    };
    for (Row row : {Row{"own handle, then a wait", StopBy::OwnHandle, Then::Waits},
                    Row{"own handle, then the step runs to its end", StopBy::OwnHandle, Then::RunsToItsEnd},
                    Row{"own handle, then awaiting another", StopBy::OwnHandle, Then::AwaitsAnother},
                    Row{"all its component's routines, then a wait", StopBy::StopAllRoutines, Then::Waits},
                    Row{"all its component's routines, then the step runs to its end", StopBy::StopAllRoutines,
                        Then::RunsToItsEnd},
                    Row{"all its component's routines, then awaiting another", StopBy::StopAllRoutines,
                        Then::AwaitsAnother}}) {
        SCOPED_TRACE(row.name);
        Rig rig;
        RoutineStepper& s = rig.add("Board");
        // With StopAllRoutines the routine is already stopped when the call returns; with its own
        // handle that happens in the frame played next, once self is stored.
        s.self = s.StopsItself(rig.tag("r"), row.by, row.then);
        rig.play(1);
        EXPECT_TRUE(rig.saw("r stopped")) << "the step goes on to its end";
        EXPECT_EQ(rig.saw("r ends its step"), row.then == Then::RunsToItsEnd);
        EXPECT_TRUE(s.self.done());
        // The frame cannot be freed while its own step is running on it, so the test looks only
        // after the engine frame is over.
        EXPECT_EQ(rig.ends["r"].frame, 1) << "freed by the end of the frame";

        rig.play(10);
        EXPECT_FALSE(rig.saw("r goes on"));
        EXPECT_EQ(rig.ends["r"].frame, 1);
        if (row.then == Then::AwaitsAnother) {
            // The inner routine was started after the stop, so it runs to its end although the one
            // that would have awaited it is gone.
            EXPECT_TRUE(rig.saw("r/inner goes on")) << "what it started is a routine of its own";
            EXPECT_EQ(rig.ends["r/inner"].frame, 1);
        }
        EXPECT_EQ(rig.routines(), 0u);
    }
}

TEST(RoutineFault, IsLoggedWithItsObjectAndEndsOnlyThatRoutine) {
    struct Row {
        const char* name;
        FaultAt at;
        bool standard;
        const char* what;
    };
    for (Row row : {Row{"in the first step", FaultAt::FirstStep, true, "the answer list is empty"},
                    Row{"in a step after a wait", FaultAt::AfterAWait, true, "the answer list is empty"},
                    Row{"not a std::exception, after a wait", FaultAt::AfterAWait, false, "unknown exception"},
                    Row{"in the test of its wait", FaultAt::InItsWaitsTest, true, "the answer list is empty"}}) {
        SCOPED_TRACE(row.name);
        Rig rig;
        GameObject& board = rig.engine.sceneRoot().AddChild("Board");
        // Placed under Board so that the log line has a path to show: the object must be named as
        // Board/Bad, not just by its own name.
        RoutineStepper& bad = rig.add("Bad", &board);
        RoutineStepper& good = rig.add("Good");
        Routine faulty;
        // For a fault in the first step the exception arises inside this very call. It has to be
        // caught and logged there and not reach the caller, who still gets a handle.
        EXPECT_NO_THROW(faulty = bad.Faults(rig.tag("faulty"), row.at, row.standard));
        // Started after the faulty one, so in the same pass it comes second.
        Routine sibling = bad.Once(rig.tag("sibling"), Wait::NextFrame);
        // Belongs to another component and needs about 6 frames, so it is still waiting when the
        // fault happens and ends within the ten frames played later.
        Routine elsewhere = good.Once(rig.tag("elsewhere"), Wait::Seconds, 0.1f);

        // One frame is enough for every row: the first-step fault has already happened, and the
        // others come when the next-frame wait or the test is taken up.
        rig.play(1);
        EXPECT_TRUE(faulty.done());
        auto errors = rig.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Board/Bad"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(row.what), std::string::npos) << errors[0];
        // Unwinding the body ends its local, and the frame goes separately; both must happen
        // exactly once.
        EXPECT_EQ(rig.ends["faulty"].local, 1);
        EXPECT_EQ(rig.ends["faulty"].frame, 1) << "freed by the end of the frame";
        EXPECT_TRUE(rig.saw("sibling goes on")) << "the rest of the pass goes on";
        EXPECT_TRUE(sibling.done());

        rig.play(10);
        EXPECT_FALSE(rig.saw("faulty goes on"));
        EXPECT_TRUE(rig.saw("elsewhere goes on"));
        EXPECT_TRUE(elsewhere.done());
        EXPECT_EQ(rig.ends["faulty"].frame, 1);
        // The fault is logged once. A routine left in the scheduler would throw and log again in
        // the following frames.
        EXPECT_EQ(rig.errors().size(), 1u);
        EXPECT_EQ(rig.routines(), 0u);
    }
}

TEST(RoutineAwait, TheOuterGoesOnOnlyOnceTheInnerHasEnded) {
    enum class Intervene { None, StopInner, RemoveInnersObject };
    struct Row {
        const char* name;
        InnerEnd end;
        Intervene intervene;
        // The loop counts frames from 1, so 0 means that nobody intervenes.
        int interveneBefore;  // the frame before which it happens
        bool innerEnds;       // the inner reaches its last line
    };
    for (Row row : {Row{"the inner waits, then ends", InnerEnd::AfterAWait, Intervene::None, 0, true},
                    Row{"the inner ends in its first step", InnerEnd::InItsFirstStep, Intervene::None, 0, true},
                    Row{"the inner faults after a wait", InnerEnd::Faults, Intervene::None, 0, false},
                    Row{"the inner is stopped", InnerEnd::Never, Intervene::StopInner, 4, false},
                    Row{"the inner's object is removed", InnerEnd::Never, Intervene::RemoveInnersObject, 4, false}}) {
        SCOPED_TRACE(row.name);
        Rig rig;
        RoutineStepper& outerOwner = rig.add("Outer");
        RoutineStepper& innerOwner = rig.add("Helper");
        outerOwner.partner = &innerOwner;
        Routine outer = outerOwner.Outer(rig.tag("outer"), row.end);
        // Frame 0 stands for the call itself, since an inner routine without a wait is over before
        // any frame is played. -1 means not yet.
        int innerEnded = outerOwner.inner.done() ? 0 : -1;
        int outerWentOn = rig.saw("outer goes on") ? 0 : -1;
        for (int f = 1; f <= 20; ++f) {
            if (f == row.interveneBefore) {
                if (row.intervene == Intervene::StopInner) outerOwner.inner.Stop();
                // Removal comes at the end of the frame, so the inner routine ends in the frame
                // played next and not on this line.
                if (row.intervene == Intervene::RemoveInnersObject) rig.engine.Destroy(innerOwner.gameObject());
            }
            rig.play(1);
            // Checked after every frame, so it also catches an outer routine that goes on too
            // early and would look right at the end.
            if (!outerOwner.inner.done()) {
                EXPECT_FALSE(rig.saw("outer goes on")) << "frame " << f;
            }
            if (innerEnded < 0 && outerOwner.inner.done()) innerEnded = f;
            if (outerWentOn < 0 && rig.saw("outer goes on")) outerWentOn = f;
        }
        ASSERT_GE(innerEnded, 0);
        ASSERT_GE(outerWentOn, innerEnded) << "the outer goes on";
        // Which of the two has its turn first in a pass is left open, so one frame of delay is
        // allowed. An inner routine stopped before frame 4 is seen as done at 4, and the outer may
        // go on at 4 or 5.
        EXPECT_LE(outerWentOn, innerEnded + 1) << "within a frame of the inner's end";
        EXPECT_EQ(rig.saw("outer/inner ends"), row.innerEnds);
        // When the inner one reaches its last line, the order is checked inside a frame too,
        // through the positions of the two notes.
        if (row.innerEnds) {
            EXPECT_LT(rig.at("outer/inner ends"), rig.at("outer goes on"));
        }
        EXPECT_TRUE(outer.done());
        EXPECT_EQ(rig.ends["outer"].frame, 1);
        EXPECT_EQ(rig.ends["outer/inner"].frame, 1);
        EXPECT_EQ(rig.routines(), 0u);
    }
}

TEST(RoutineOwner, RemovedWhileItWaitsItsFrameIsFreedAtTheFrameEnd) {
    enum class Removal { ItsObject, ItsParent, ItsHiddenObject, ItselfFromItsStep };
    struct Row {
        const char* name;
        Removal removal;
        Wait wait;
    };
    for (Row row : {Row{"its object, waiting on game time", Removal::ItsObject, Wait::Seconds},
                    Row{"its object, waiting on the real clock", Removal::ItsObject, Wait::RealSeconds},
                    Row{"its object, waiting on a test", Removal::ItsObject, Wait::Until},
                    Row{"its object, awaiting a routine elsewhere", Removal::ItsObject, Wait::Inner},
                    Row{"a parent of its object", Removal::ItsParent, Wait::Seconds},
                    Row{"its object while hidden", Removal::ItsHiddenObject, Wait::Seconds},
                    Row{"its object, asked for by the routine itself", Removal::ItselfFromItsStep, Wait::Seconds}}) {
        SCOPED_TRACE(row.name);
        Rig rig;
        GameObject& panel = rig.engine.sceneRoot().AddChild("Panel");
        RoutineStepper& s = rig.add("Card", &panel);
        RoutineStepper& bystander = rig.add("Bystander");
        s.partner = &bystander;
        // Turns false once the component is gone, which shows that the object was really removed
        // and not only its routine stopped.
        Ref<RoutineStepper> alive(&s);
        Routine r = row.removal == Removal::ItselfFromItsStep ? s.RemovesItself(rig.tag("r"))
                                                               : s.Once(rig.tag("r"), row.wait, 0.5f);
        Routine keeps = bystander.Once(rig.tag("keeps"), Wait::Seconds, 0.5f);
        // The routine that removes itself needs no frames beforehand, because it makes the request
        // in the first frame played below.
        if (row.removal != Removal::ItselfFromItsStep) {
            rig.play(3);
            // Hidden objects do not have their routines stepped, so this row makes sure that the
            // frame is freed even though it gets no more turns.
            if (row.removal == Removal::ItsHiddenObject) s.gameObject().SetActive(false);
            rig.engine.Destroy(row.removal == Removal::ItsParent ? panel : s.gameObject());
        }
        // Destroy has only taken the request so far: the local still exists, and it ends with the
        // frame played next.
        EXPECT_EQ(rig.ends["r"].local, 0);

        rig.play(1);
        EXPECT_FALSE(alive);
        EXPECT_TRUE(r.done());
        EXPECT_EQ(rig.ends["r"].local, 1) << "freed at the end of the frame of its removal";
        EXPECT_EQ(rig.ends["r"].frame, 1);

        // Twice the length of the longest wait, so a frame that was freed but still queued would
        // be resumed here.
        rig.play(60);
        EXPECT_FALSE(rig.saw("r goes on"));
        EXPECT_EQ(rig.ends["r"].local, 1);
        EXPECT_EQ(rig.ends["r"].frame, 1);
        EXPECT_TRUE(rig.saw("keeps goes on")) << "other objects' routines go on";
        EXPECT_TRUE(keeps.done());
        // The awaited routine was started through the bystander, so it goes on after the one that
        // waited for it has been freed.
        if (row.wait == Wait::Inner) {
            EXPECT_TRUE(rig.saw("r/inner goes on")) << "it belongs to the bystander";
        }
        EXPECT_EQ(rig.routines(), 0u);
    }
}

TEST(RoutineOwner, WhileItsObjectIsHiddenItWaitsAndKeepsWhatWasLeft) {
    struct Row {
        const char* name;
        Wait wait;
        bool hideParent;
        int framesBeforeHiding;
        int dueAfterShowing;
        bool exact;  // a fixed tick falls on five frames in six, so that one is due within a frame or two
    };
    // The numbers add up to the wait: 10 frames before hiding and 20 after showing make the 30
    // frames of 0.5 seconds, and the 100 hidden frames between them count for nothing.
    for (Row row : {Row{"game time", Wait::Seconds, false, 10, 20, true},
                    Row{"game time, its parent hidden", Wait::Seconds, true, 10, 20, true},
                    Row{"real clock", Wait::RealSeconds, false, 10, 20, true},
                    Row{"next frame", Wait::NextFrame, false, 0, 1, true},
                    Row{"end of frame", Wait::EndOfFrame, false, 0, 1, true},
                    Row{"fixed tick", Wait::FixedTick, true, 0, 2, false},
                    Row{"a test that came true while hidden", Wait::Until, false, 0, 1, true},
                    Row{"a routine that ended while hidden", Wait::Inner, true, 0, 1, true}}) {
        SCOPED_TRACE(row.name);
        Rig rig;
        GameObject& panel = rig.engine.sceneRoot().AddChild("Panel");
        RoutineStepper& s = rig.add("Card", &panel);
        RoutineStepper& bystander = rig.add("Bystander");
        s.partner = &bystander;
        Routine r = s.Once(rig.tag("r"), row.wait, 0.5f);
        rig.play(row.framesBeforeHiding);

        GameObject& hidden = row.hideParent ? panel : s.gameObject();
        hidden.SetActive(false);
        // Matters only for the Until row: the test comes true while nobody asks, and it must still
        // be noticed after the object is shown again.
        s.open = true;
        rig.play(100);
        EXPECT_FALSE(rig.saw("r goes on"));
        EXPECT_FALSE(r.done());
        // The inner routine belongs to the visible bystander, so its 30 frames pass while the
        // outer one is hidden and waits to learn of its end.
        if (row.wait == Wait::Inner) {
            EXPECT_TRUE(rig.saw("r/inner goes on"));
        }

        hidden.SetActive(true);
        if (row.exact) {
            // One frame short of the due time the routine must still wait, and the next frame must
            // end the wait. Where 1 is due, no frame is played here, so showing the object must
            // not resume it by itself.
            rig.play(row.dueAfterShowing - 1);
            EXPECT_FALSE(rig.saw("r goes on")) << "the wait keeps what was left of it";
            rig.play(1);
        } else {
            rig.play(row.dueAfterShowing);
        }
        EXPECT_TRUE(rig.saw("r goes on"));
        EXPECT_TRUE(r.done());
        EXPECT_EQ(rig.ends["r"].frame, 1);
        EXPECT_EQ(rig.ends["r"].local, 1);
    }
}

TEST(RoutineFetch, GoesOnOnlyOnceItsFetchIsDoneAndHoldsItUntilThen) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "its object removed while it waits" : "the fetch finishes");
        Rig rig;
        RoutineStepper& s = rig.add("Loader");
        auto fetch = std::make_shared<Fetch>();
        // Watches the fetch without keeping it alive, so expired tells whether the routine still
        // holds it.
        std::weak_ptr<Fetch> held = fetch;
        Routine r = s.AwaitsFetch(rig.tag("fetch"), fetch);
        fetch.reset();  // the routine keeps it alive across the wait
        rig.play(5);
        EXPECT_FALSE(rig.saw("fetch reads \"<quiz/>\""));
        ASSERT_FALSE(held.expired());
        if (removed) {
            rig.engine.Destroy(s.gameObject());
            rig.play(1);  // removals come at the end of the frame
        } else {
            // The pointer from lock is gone at the end of the statement, so the test does not keep
            // the fetch alive itself.
            held.lock()->finish("", "<quiz/>");
            rig.play(1);
        }
        EXPECT_EQ(rig.saw("fetch reads \"<quiz/>\""), !removed);
        EXPECT_TRUE(r.done());
        EXPECT_EQ(rig.ends["fetch"].frame, 1);
        // The handle still exists at this point, yet the fetch is gone: a handle does not keep the
        // frame or what it holds.
        EXPECT_TRUE(held.expired()) << "the frame let go of the fetch";
    }
}

}  // namespace
}  // namespace tiga
