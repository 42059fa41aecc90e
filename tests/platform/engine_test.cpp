// The engine's moments, routines, clocks, copies, removals and scene loads, driven frame by frame.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "tests/support/probe.h"

namespace tiga {
namespace {

using test::journal;
using test::Probe;

// Builds small scenes, or loads them from the fixture folder, plays them a frame at a time and
// compares what the components wrote down with the lines expected. Probes write into one shared
// journal, and a test usually empties it with takeJournal before the step it is about, so that the
// next comparison sees just that step. Waits are counted in frames of 1/60 s, so a wait of 0.5 s
// means 30 frames. Small components defined next to their tests cover what a probe does not:
// lookups during a scene's end, hiding a neighbour and throwing.
constexpr float kFrame = 1.0f / 60;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine member is already built when this runs, but no scene is loaded and no probe
        // added until the test body starts.
        test::registerProbe();
        // The journal is shared by the tests, so lines left by the one before must go first.
        journal().clear();
    }
    Engine engine{{TIGA_TEST_FIXTURES "/engine", ""}};

    // Awake and OnEnable run inside AddComponent when the object is active, so both lines are in
    // the journal before a frame is played; Start waits for the first frame. Without a parent the
    // object goes under the scene's root.
    Probe& probeOn(const std::string& name, GameObject* parent = nullptr) {
        return (parent ? *parent : engine.sceneRoot()).AddChild(name).AddComponent<Probe>();
    }
    void play(int frames, float seconds = kFrame) {
        for (int i = 0; i < frames; ++i) engine.frame(seconds);
    }
    // Hands over the lines and empties the journal, so two calls in a row never report the same
    // line twice.
    std::vector<std::string> takeJournal() {
        auto out = journal();
        journal().clear();
        return out;
    }
};

// Loading runs Awake and OnEnable object by object and leaves Start to the next frame. When the
// scene leaves, OnDisable reaches both objects before the first OnDestroy, and the new scene wakes
// after that.
TEST_F(EngineTest, MomentsComeInOrderOverASceneLoad) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"A Awake", "A OnEnable", "A1 Awake", "A1 OnEnable",
                                                        "Music Awake", "Music OnEnable"}));
    // Keeping Music takes it out of the first scene, which is why the second load brings no
    // OnDisable or OnDestroy for it.
    engine.DontDestroyOnLoad(*engine.findByPath("Music"));
    play(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"A Start", "A1 Start", "Music Start"}));

    engine.LoadScene("Second");
    EXPECT_TRUE(takeJournal().empty()) << "a load waits for the end of the frame";
    play(1);
    // There is no "B Start" here: the load comes at the end of this frame, after its starts have
    // run.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"A OnDisable", "A1 OnDisable", "A OnDestroy", "A1 OnDestroy",
                                                        "B Awake", "B OnEnable"}));
    EXPECT_EQ(engine.activeSceneName(), "Second");
    EXPECT_NE(engine.Find("Music"), nullptr) << "a kept object survives the load";
    EXPECT_EQ(engine.Find("A"), nullptr);
}

// Looks something up as its scene goes, as a music keeper or a sound toggle might.
class Farewell : public Component {
    TIGA_COMPONENT(Farewell)
public:
    void OnDisable() override { found = engine().Find("A") != nullptr; }
    void OnDestroy() override { tagged = engine().FindWithTag("Music") != nullptr; }
    // Static, because the component is gone with its scene by the time the test reads the answers.
    static inline bool found = false, tagged = false;
};

TEST_F(EngineTest, ObjectsOfALeavingSceneCanStillLookThingsUp) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    // It sits on A itself, so it has to find its own object while that object is being disabled.
    // Music is not kept here, so the tag lookup is for an object of the same leaving scene.
    engine.findByPath("A")->AddComponent<Farewell>();
    ASSERT_TRUE(engine.loadSceneNow("Second"));
    EXPECT_TRUE(Farewell::found);
    EXPECT_TRUE(Farewell::tagged);
}

TEST_F(EngineTest, HiddenObjectsWakeWhenShownAndStartOnce) {
    GameObject& panel = engine.sceneRoot().AddChild("Panel");
    // Hidden before the probe is added; on an active panel the child would wake at once.
    panel.SetActive(false);
    probeOn("Child", &panel);
    play(1);
    EXPECT_TRUE(takeJournal().empty());
    panel.SetActive(true);
    play(1);
    // Hiding and showing again within one frame still gives an OnDisable and an OnEnable, but no
    // second Awake or Start.
    panel.SetActive(false);
    panel.SetActive(true);
    play(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"Child Awake", "Child OnEnable", "Child Start", "Child OnDisable",
                                                        "Child OnEnable"}));
}

TEST_F(EngineTest, UpdateFollowsFixedTicksAndStart) {
    Probe& p = probeOn("P");
    p.logUpdates = true;
    // The first of the three frames runs Start and then Update, so a component gets its first
    // Update in the frame that starts it.
    play(3);
    auto lines = takeJournal();
    EXPECT_EQ(lines, (std::vector<std::string>{"P Awake", "P OnEnable", "P Start", "P Update", "P Update", "P Update"}));
}

// Hides another object from its frame tick.
class Hider : public Component {
    TIGA_COMPONENT(Hider)
public:
    Ref<GameObject> victim;
    void Update() override {
        // An empty reference is skipped, so the component does nothing until a test names a victim
        // and stops again when the reference is cleared.
        if (victim) victim->SetActive(false);
    }
};

// Hider is added before Later and so has its Update first. The later object must then be passed
// over, although it was active when the frame began.
TEST_F(EngineTest, AnObjectHiddenDuringUpdateGetsNoUpdateThatFrame) {
    GameObject& first = engine.sceneRoot().AddChild("First");
    Hider& hider = first.AddComponent<Hider>();
    Probe& later = probeOn("Later");
    later.logUpdates = true;
    // Gets Later's Start out of the way, so that the lines below come from hiding and showing
    // alone.
    play(2);
    takeJournal();
    hider.victim = &later.gameObject();
    play(1);
    EXPECT_EQ(takeJournal(), std::vector<std::string>{"Later OnDisable"});
    // Cleared before Later is shown, or the next Update would hide it again.
    hider.victim = nullptr;
    later.gameObject().SetActive(true);
    play(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"Later OnEnable", "Later Update"}));
}

TEST_F(EngineTest, RoutineRunsItsFirstStepInsideTheCall) {
    Probe& p = probeOn("P");
    play(1);
    takeJournal();
    p.Wait(0.5f);
    EXPECT_EQ(takeJournal(), std::vector<std::string>{"P routine begins"});
    // 0.5 s is 30 frames: after 29 the routine still waits, and the thirtieth ends it.
    play(29);
    EXPECT_TRUE(takeJournal().empty());
    play(1);
    EXPECT_EQ(takeJournal(), std::vector<std::string>{"P routine waited"});
}

// Both waits are 0.1 s. During 60 frozen frames a real second passes, which ends the real wait,
// while the game wait does not advance at all.
TEST_F(EngineTest, TimeScaleZeroFreezesGameTimeButNotTheRealClock) {
    Probe& p = probeOn("P");
    play(1);
    takeJournal();
    int ticksBefore = p.fixedTicks;
    p.Wait(0.1f);
    p.WaitReal(0.1f);
    engine.setTimeScale(0);
    double before = engine.time().time;
    play(60);
    EXPECT_EQ(engine.time().time, before);
    EXPECT_EQ(p.fixedTicks, ticksBefore) << "no fixed ticks while time stands still";
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"P routine begins", "P real wait over"}));
    engine.setTimeScale(1);
    // The game wait still has its whole 0.1 s to go, which is 6 frames at normal speed.
    play(6);
    EXPECT_EQ(takeJournal(), std::vector<std::string>{"P routine waited"});
}

// A tick is 0.02 s of scaled time. 60 frames at scale 1 make 1 s and 50 ticks, at scale 0.5 they
// make 0.5 s and 25, and 30 frames at scale 2 make 1 s and 50 again.
TEST_F(EngineTest, FixedTicksFollowScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        int ticks;
    };
    for (Case c : {Case{1, 60, 50}, Case{0.5f, 60, 25}, Case{2, 30, 50}}) {
        // A new engine for each row, so no part of a tick is carried over from the row before.
        Engine e{{TIGA_TEST_FIXTURES "/engine", ""}};
        Probe& p = e.sceneRoot().AddChild("P").AddComponent<Probe>();
        // With time frozen, the first frame starts the probe without adding any scaled time, and
        // the count below begins from zero.
        e.setTimeScale(0);
        e.frame(kFrame);  // Start comes after the fixed ticks of the first frame
        e.setTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) e.frame(kFrame);
        EXPECT_EQ(p.fixedTicks, c.ticks) << "time scale " << c.timeScale;
    }
    Probe& p = probeOn("Ticks");
    p.WaitTicks(5);
    play(5);  // 5 frames of 1/60 s hold only 4 ticks of 0.02 s
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Ticks ticks over"), 0);
    // The sixth frame brings the time to 0.1 s, which completes the fifth tick.
    play(1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Ticks ticks over"), 1);
}

// The wait is 12 frames long. Six pass before the object is hidden, the 120 hidden ones do not
// count, and about six remain once it is shown.
TEST_F(EngineTest, RoutineOfAHiddenObjectWaitsUntilShownAgain) {
    Probe& p = probeOn("P");
    p.Wait(0.2f);
    play(6);
    p.gameObject().SetActive(false);
    play(120);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "P routine waited"), 0);
    p.gameObject().SetActive(true);
    play(5);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "P routine waited"), 0) << "the wait keeps what was left";
    // Five and two make seven frames, one more than the six left, so rounding in the sum of frame
    // times cannot fail the test.
    play(2);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "P routine waited"), 1);
}

TEST_F(EngineTest, EndOfFrameComesAfterDrawing) {
    Probe& p = probeOn("P");
    engine.onDraw = [] { journal().push_back("draw"); };
    // Drops Awake and OnEnable, which came with adding the probe; its Start is still to come.
    takeJournal();
    p.WaitEnd();
    play(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"P Start", "draw", "P end of frame"}));
}

// Destroy only marks the object. The reference holds until the frame ends, then turns false, and
// the routine leaves the scheduler with its owner.
TEST_F(EngineTest, RemovalHappensAtTheEndOfTheFrameAndEndsRoutines) {
    Probe& p = probeOn("P");
    Ref<Probe> ref(&p);
    p.Wait(0.05f);
    engine.Destroy(p.gameObject());
    EXPECT_TRUE(ref) << "still there until the frame ends";
    play(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    // The wait was 3 frames long, so ten are enough to show that it never resumes.
    play(10);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "P routine waited"), 0);
}

TEST_F(EngineTest, NamedCallsGoThroughTheOperationTable) {
    Probe& p = probeOn("P");
    EXPECT_TRUE(p.gameObject().SendMessage("Count"));
    EXPECT_TRUE(p.gameObject().SendMessage("Noted", Arg::value(std::string("hi"))));
    EXPECT_TRUE(p.gameObject().SendMessage("Noted", Arg::json("json")));
    // The result tells whether an operation of that name was found, so an unknown name is reported
    // to the caller.
    EXPECT_FALSE(p.gameObject().SendMessage("Nothing"));
    EXPECT_EQ(p.counter, 1);
    EXPECT_EQ(p.lastArg, "json");

    // A delayed call counts down like a routine's wait: 0.5 s is 30 frames.
    p.Invoke("Count", 0.5f);
    play(29);
    EXPECT_EQ(p.counter, 1);
    play(1);
    EXPECT_EQ(p.counter, 2);
    // An unknown name is logged in the call itself, before the delay has passed: no frame is
    // played before the check.
    p.Invoke("Fly", 0.1f);
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "no operation \"Fly\""));

    p.gameObject().SendMessage("Noted", Arg::value(3));  // a number where a text is wanted
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "expected a text"));
}

TEST_F(EngineTest, StartingARoutineByNameRunsIt) {
    Probe& p = probeOn("P");
    play(1);
    takeJournal();
    // Sending the name of a routine starts it and runs its first step at once, as a direct call
    // does. The wait is 6 frames, and 7 are played to leave room for rounding.
    p.gameObject().SendMessage("Wait", Arg::value(0.1f));
    EXPECT_EQ(takeJournal(), std::vector<std::string>{"P routine begins"});
    play(7);
    EXPECT_EQ(takeJournal(), std::vector<std::string>{"P routine waited"});
}

TEST_F(EngineTest, LookupsByPathTagAndIndex) {
    GameObject& a = engine.sceneRoot().AddChild("A");
    GameObject& b = a.AddChild("B");
    GameObject& hidden = a.AddChild("Hidden");
    hidden.tag = "T";
    hidden.SetActive(false);
    // C's own flag is on, but its parent is hidden, so Find passes it over.
    GameObject& c = hidden.AddChild("C");
    b.tag = "T";
    EXPECT_EQ(engine.Find("B"), &b);
    EXPECT_EQ(engine.Find("A/B"), &b);
    EXPECT_EQ(engine.Find("A/Hidden/C"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(a.child("Hidden/C"), &c) << "child paths see hidden ones too";
    // "#1" is the child at index 1, counted from zero and with hidden ones included: A's second
    // child is Hidden, and "#0" is its first, C.
    EXPECT_EQ(engine.findByPath("A/#1/#0"), &c);
    EXPECT_EQ(engine.FindWithTag("T"), &b);
    EXPECT_EQ(engine.FindGameObjectsWithTag("T").size(), 1u);
    EXPECT_EQ(c.path(), "A/Hidden/C");
}

TEST_F(EngineTest, SiblingsMoveFirstLastAndToAnIndex) {
    GameObject& parent = engine.sceneRoot().AddChild("P");
    for (const char* n : {"a", "b", "c", "d"}) parent.AddChild(n);
    auto order = [&] {
        std::string s;
        for (auto& ch : parent.children()) s += ch->name;
        return s;
    };
    parent.child("c")->SetAsFirstSibling();
    EXPECT_EQ(order(), "cabd");
    parent.child("c")->SetAsLastSibling();
    EXPECT_EQ(order(), "abdc");
    // The index counts in the list without the moved child: "abdc" without a is "bdc", and a at
    // index 2 gives "bdac".
    parent.child("a")->SetSiblingIndex(2);
    EXPECT_EQ(order(), "bdac");
    EXPECT_EQ(parent.child("a")->siblingIndex(), 2u);
}

// References into the copied tree must point at their counterparts in the copy, or pressing the
// copy's button would count on the template. References to objects outside the tree stay as they
// are.
TEST_F(EngineTest, ACopyRefersToItselfAndKeepsOutsideReferences) {
    GameObject& outside = engine.sceneRoot().AddChild("Outside");
    GameObject& tmpl = engine.sceneRoot().AddChild("Tile");
    GameObject& label = tmpl.AddChild("Label");
    Probe& p = tmpl.AddComponent<Probe>();
    Button& button = tmpl.AddComponent<Button>();
    button.onClick.calls.push_back({Ref<GameObject>(&tmpl), "Count", nullptr});
    // Outside has no component to take "Count", so this call changes no counter; it is here for
    // its target.
    button.onClick.calls.push_back({Ref<GameObject>(&outside), "Count", nullptr});
    button.onClick.AddListener([] {});
    p.friendObject = &label;
    tmpl.SetActive(false);
    GameObject& grid = engine.sceneRoot().AddChild("Grid");

    GameObject& copy = engine.Instantiate(tmpl, grid);
    EXPECT_FALSE(copy.activeSelf()) << "a copy keeps the original's active flag";
    copy.SetActive(true);
    auto* copyProbe = copy.GetComponent<Probe>();
    auto* copyButton = copy.GetComponent<Button>();
    // Both pointers are followed below, so a missing component has to end the test here.
    ASSERT_TRUE(copyProbe && copyButton);
    EXPECT_EQ(copyProbe->friendObject.get(), copy.child("Label"));
    EXPECT_EQ(copyButton->onClick.calls[0].target.get(), &copy);
    EXPECT_EQ(copyButton->onClick.calls[1].target.get(), &outside);
    EXPECT_EQ(copyButton->onClick.listenerCount(), 0u) << "handlers added in code belong to the original";
    copyButton->Press();
    EXPECT_EQ(copyProbe->counter, 1);
    EXPECT_EQ(p.counter, 0);
}

TEST_F(EngineTest, RectanglesFollowAnchorsPivotsAndParents) {
    GameObject& panel = engine.sceneRoot().AddChild("Panel");
    panel.rect.anchorMin = {0, 0};
    panel.rect.anchorMax = {1, 1};
    // On the 1920 x 1080 canvas the panel covers x 100..1820 and y 50..1030.
    panel.rect.sizeDelta = {-200, -100};  // 100 in from each side, 50 from top and bottom
    GameObject& bar = panel.AddChild("Bar");
    bar.rect.anchorMin = bar.rect.anchorMax = {0, 1};
    bar.rect.pivot = {0, 1};
    // The bar's pivot is its upper-left corner, anchored at the panel's (100, 1030). Moved by (10,
    // -20) it lies at (110, 1010), and the size reaches right and down from there.
    bar.rect.anchoredPosition = {10, -20};
    bar.rect.sizeDelta = {120, 30};
    Rect r = bar.worldRect();
    EXPECT_FLOAT_EQ(r.min.x, 110);
    EXPECT_FLOAT_EQ(r.max.x, 230);
    EXPECT_FLOAT_EQ(r.max.y, 1010);
    EXPECT_FLOAT_EQ(r.min.y, 980);
    // Axis 0 is the width.
    bar.SetSize(0, 80);
    EXPECT_FLOAT_EQ(bar.size().x, 80);
    panel.rect.localScale = {0.5f, 0.5f, 1};
    // Scaling works about the panel's pivot at x 960, so the bar's pivot moves from 110 to 535.
    EXPECT_FLOAT_EQ(bar.worldPosition().x, 960 + (110 - 960) * 0.5f);
    bar.SetLocalPosition({1, 1, 1});
    EXPECT_FLOAT_EQ(bar.localPosition().x, 1);
    EXPECT_FLOAT_EQ(bar.localPosition().y, 1);
}

class Faulty : public Component {
    TIGA_COMPONENT(Faulty)
public:
    void Update() override { throw std::out_of_range("no such answer"); }
    void Break() { throw std::runtime_error("broken"); }
    // Registers Break under its name, which is how SendMessage reaches it.
    static void describe(TypeBuilder<Faulty>& t) { t.op("Break", &Faulty::Break); }
};

TEST_F(EngineTest, AFaultInOneScriptIsLoggedAndTheOthersGoOn) {
    // Added before the good probe, so its Update throws first and the good one has to run after a
    // fault in the same frame.
    engine.sceneRoot().AddChild("Bad").AddComponent<Faulty>();
    Probe& p = probeOn("Good");
    p.logUpdates = true;
    play(2);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Good Update"), 2);
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "Update of Faulty on Bad failed: no such answer"));
    // Still true: the operation was found and called, and its exception goes to the log, not to
    // the caller.
    EXPECT_TRUE(engine.findByPath("Bad")->SendMessage("Break"));
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "broken"));
}

TEST_F(EngineTest, QuitTellsEveryComponent) {
    probeOn("P");
    play(1);
    takeJournal();
    engine.shutdown();
    // Shutting down tells the probe to quit without an OnDisable or OnDestroy line before it
    // returns.
    EXPECT_EQ(takeJournal(), std::vector<std::string>{"P Quit"});
}

}  // namespace
}  // namespace tiga
