// Tests for animation clips (reading, faults, curves) and the players that pose objects from them.
#include "platform/animation.h"

#include "platform/engine.h"
#include "platform/widgets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <random>

namespace tiga {
namespace {

namespace fs = std::filesystem;

// Records the calls that clip events make on its object.
class EventEar : public Component {
    TIGA_COMPONENT(EventEar)
public:
    // Kept in the order of the calls, so a test can check the sequence as well as the number of
    // events. Nothing empties it between plays; a test that wants a fresh count clears it itself.
    std::vector<std::string> heard;
    void Ping() { heard.push_back("Ping"); }
    void Add(int n) { heard.push_back("Add " + std::to_string(n)); }
    // Registers the names that clip events look up. They must match the "call" strings in the
    // clips above, and Add takes its int from the event's "arg".
    static void describe(TypeBuilder<EventEar>& t) { t.op("Ping", &EventEar::Ping).op("Add", &EventEar::Add); }
};

// A content folder of small clips (and scenes), made per test.
const std::map<std::string, std::string> contentFiles = {
    {"animations/move.json", R"({"length": 1,
        "curves": [{"property": "position", "keys": [[0, 0, 0], [1, 100, 200]]}],
        "events": [{"time": 1, "call": "Add", "arg": 10}, {"time": 0, "call": "Add", "arg": 0},
                   {"time": 0.5, "call": "Add", "arg": 5}]})"},
    {"animations/grow.json", R"({"length": 0.5, "curves": [{"property": "scale", "keys": [[0, 0, 0], [0.5, 1, 1]]}]})"},
    {"animations/spin.json", R"({"length": 1, "loop": true,
        "curves": [{"property": "rotation", "keys": [[0, 0], [1, 360]]}],
        "events": [{"time": 0.5, "call": "Ping"}]})"},
    {"animations/dress.json", R"({"length": 0.5, "curves": [
        {"path": "Icon", "property": "position", "keys": [[0, 0, 0], [0.5, 10, 20]]},
        {"path": "Icon", "property": "scale", "keys": [[0, 1, 1, 1], [0.5, 2, 3, 4]]},
        {"path": "Icon", "property": "rotation", "keys": [[0.5, 45]]},
        {"path": "Icon", "property": "color", "keys": [[0.5, 0.25, 0.5, 0.75, 1]]},
        {"path": "Icon", "property": "fillAmount", "keys": [[0.5, 0.5]]},
        {"path": "Icon", "property": "size", "keys": [[0.5, 300, 40]]},
        {"path": "Icon/Label", "property": "alpha", "keys": [[0, 1], [0.5, 0]]},
        {"path": "Missing", "property": "alpha", "keys": [[0, 1]]}]})"},
    {"animations/typo.json", R"({"length": 0.5, "events": [{"time": 0.25, "call": "NoSuchOp"}]})"},
    {"animations/bad.json", R"({"length": 1, "curves": [{"property": "colour", "keys": [[0, 1]]}]})"},
    {"scenes/UsesBadClip.json", R"({"objects": [{"name": "Panel",
        "components": [{"type": "Animation", "clip": "animations/bad"}]}]})"},
};

// Gives a test its own content folder and engine, with one Panel that carries the event recorder
// and a player loaded with five clips. The raw pointers refer to objects held by the engine's
// scene, so they must not be used after the engine is reset.
class AnimationTest : public ::testing::Test {
protected:
    // The files are written before the engine is made and before clip() reads them.
    void SetUp() override {
        std::random_device rd;
        // The process id and a random number keep the folders apart when several test processes
        // run at the same time.
        dir = fs::temp_directory_path() / ("tiga-anim-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        for (auto& [rel, text] : contentFiles) {
            // An ofstream does not create missing folders, so "animations" and "scenes" have to
            // exist before the write.
            fs::create_directories((dir / rel).parent_path());
            // The temporary stream is closed at the end of the statement, so the text is on disk
            // before anything loads it.
            std::ofstream(dir / rel) << text;
        }
        engine = std::make_unique<Engine>(EngineConfig{dir, ""});
        panel = &engine->newScene("Test").AddChild("Panel");
        ear = &panel->AddComponent<EventEar>();
        anim = &panel->AddComponent<Animation>();
        // The clip "bad" is left out because it does not parse and would give an empty reference.
        for (const char* name : {"move", "grow", "spin", "dress", "typo"}) anim->clips.push_back(clip(name));
    }
    void TearDown() override {
        // The engine goes before the folder it reads from. The error_code form of remove_all keeps
        // a failed clean-up from throwing out of the test.
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    AnimationClipRef clip(const std::string& name) { return engine->resources().animation("animations/" + name); }
    // A quarter second is exact in binary, so four frames add up to exactly 1 and the tests can
    // compare times and poses with plain equality. Other steps, such as 0.3, need a tolerance.
    void frames(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i) engine->frame(seconds);
    }
    Vec2 position() const { return panel->rect.anchoredPosition; }

    fs::path dir;
    std::unique_ptr<Engine> engine;
    GameObject* panel = nullptr;
    EventEar* ear = nullptr;
    Animation* anim = nullptr;
};

// ---- clip files

TEST(AnimationClipFile, AGoodClipReadsEveryPart) {
    std::string error;
    auto clip = parseAnimationClip(R"({
        // comments are allowed, as in scene files
        "length": 0.5, "loop": true,
        "curves": [{"path": "Icon", "property": "scale", "keys": [[0, 0, 0, 1], [0.5, 1, 1, 1]]},
                   {"property": "alpha", "keys": [[0.25, 0.5]]}],
        "events": [{"time": 0.5, "call": "Done"}, {"time": 0.1, "call": "Say", "arg": {"text": "hi"}}]
    })", "pop", "animations/pop", error);
    // The lines below dereference the clip, so a failed parse must end the test here and show its
    // error.
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "pop");
    EXPECT_EQ(clip->length, 0.5f);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->curves.size(), 2u);
    EXPECT_EQ(clip->curves[0].path, "Icon");
    EXPECT_EQ(clip->curves[0].property, AnimatedProperty::Scale);
    // The width counts the values after the time: the key [0, 0, 0, 1] has four numbers and so a
    // width of 3.
    EXPECT_EQ(clip->curves[0].width, 3);
    // A curve without a path reads as an empty one, which means the animated object itself rather
    // than a child.
    EXPECT_EQ(clip->curves[1].path, "");
    EXPECT_EQ(clip->curves[1].width, 1);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].call, "Say");  // in time order
    // The argument is kept as JSON of whatever shape the file gives; an event without one holds
    // null.
    EXPECT_EQ(clip->events[0].arg, Json({{"text", "hi"}}));
    EXPECT_TRUE(clip->events[1].arg.is_null());
}

// Feeds the parser one broken text after another and looks for the place of the fault, such as
// curves[1].property, and for what was expected there. A person who writes clips has only this
// message to find the mistake by.
TEST(AnimationClipFile, ABadClipNamesWhereAndWhatIsExpected) {
    // Put ahead of a faulty entry in two rows, so that the message must give index 1 and cannot
    // pass by naming the first curve.
    const std::string okCurve = R"({"property": "position", "keys": [[0, 0, 0]]})";
    struct Case {
        std::string text;
        // Pieces that must all occur in the error; the wording around them is free to change.
        std::vector<std::string> mentions;
    };
    // The first key of a curve fixes its width. In the scale row, [0, 1, 1] sets two values, so
    // [1, 1, 1, 1] with three is the one reported, as keys[1]. Times must strictly increase, which
    // is why a second key at 0.5 is refused.
    const std::vector<Case> cases = {
        {"{\"length\": 1,,}", {"line 1", "not valid JSON"}},
        {"[1, 2]", {"expected an object"}},
        {R"({"loop": true})", {"length", "missing"}},
        {R"({"length": -1})", {"length", "0 or more", "-1"}},
        {R"({"length": 1, "curve": []})", {"curve: unknown key"}},
        {R"({"length": 1, "loop": 1})", {"loop", "true or false"}},
        {R"({"length": 1, "curves": {}})", {"curves", "a list of curves"}},
        {R"({"length": 1, "curves": [)" + okCurve + R"(, 3]})", {"curves[1]", "a curve"}},
        {R"({"length": 1, "curves": [)" + okCurve + R"(, {"property": "colour", "keys": [[0, 1]]}]})",
         {"curves[1].property", "\"color\"", "\"colour\""}},
        {R"({"length": 1, "curves": [{"propety": "scale"}]})", {"curves[0].propety", "unknown key"}},
        {R"({"length": 1, "curves": [{"keys": [[0, 1]]}]})", {"curves[0].property", "missing"}},
        {R"({"length": 1, "curves": [{"property": "alpha", "keys": []}]})", {"curves[0].keys", "at least one key"}},
        {R"({"length": 1, "curves": [{"property": "position", "keys": [[0, 1]]}]})",
         {"curves[0].keys[0]", "[time, x, y] for position"}},
        {R"({"length": 1, "curves": [{"property": "color", "keys": [[0, 1, 1, 1]]}]})",
         {"curves[0].keys[0]", "[time, r, g, b, a] for color"}},
        {R"({"length": 1, "curves": [{"property": "scale", "keys": [[0, 1, 1], [1, 1, 1, 1]]}]})",
         {"curves[0].keys[1]", "2 values"}},
        {R"({"length": 1, "curves": [{"property": "alpha", "keys": [[0, 1], [0.5, 0], [0.5, 1]]}]})",
         {"curves[0].keys[2]", "increasing time"}},
        {R"({"length": 1, "curves": [{"property": "alpha", "keys": [[0, "1"]]}]})", {"curves[0].keys[0][1]", "a number"}},
        {R"({"length": 1, "curves": [{"path": 3, "property": "alpha", "keys": [[0, 1]]}]})", {"curves[0].path"}},
        {R"({"length": 1, "events": [{"time": 2, "call": "Hide"}]})", {"events[0].time", "from 0 to the clip's length 1"}},
        {R"({"length": 1, "events": [{"time": 0.5}]})", {"events[0].call", "the name of an operation"}},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseAnimationClip(c.text, "bad", "animations/bad", error)) << c.text;
        for (auto& part : c.mentions) EXPECT_NE(error.find(part), std::string::npos) << c.text << "\n  gave: " << error;
    }
}

TEST_F(AnimationTest, ClipsAreCachedByPathAndABadOneStopsTheSceneThatUsesIt) {
    EXPECT_EQ(clip("move"), clip("move"));
    EXPECT_FALSE(clip("bad"));
    // Read straight after the failed load, while the last error is still the one for this clip.
    EXPECT_NE(engine->resources().lastError().find("curves[0].property"), std::string::npos);

    // The scene itself is well formed; it is refused because its Panel names the bad clip. The log
    // passes on the parser's reason together with the clip's path.
    EXPECT_FALSE(engine->loadSceneNow("UsesBadClip"));
    EXPECT_TRUE(engine->log().contains(LogLevel::Error, "animations/bad\", which is not a good clip: curves[0].property"));
}

// Reads the real content folder instead of the fixture's temporary one, so a mistake in a clip of
// the game fails here.
TEST(AnimationClipFile, TheShippedClipsAreGood) {
    Resources resources(TIGA_TEST_CONTENT);
    int clips = 0;
    for (auto& file : resources.allFiles()) {
        if (file.rfind("animations/", 0) != 0 || !file.ends_with(".json")) continue;
        ++clips;
        // Drops the five characters of ".json", since clips are asked for without the extension:
        // "animations/pop.json" becomes "animations/pop".
        std::string path = file.substr(0, file.size() - 5);
        EXPECT_TRUE(resources.animation(path)) << path << ": " << resources.lastError();
    }
    // Without this, a wrong folder or an empty listing would pass with nothing checked.
    EXPECT_GT(clips, 0);
}

TEST(AnimationCurve, InterpolatesLinearlyAndHoldsItsEnds) {
    AnimationCurve curve;
    curve.width = 1;
    // The gaps between the keys differ on purpose. Time 2 lies halfway from 1 to 3 and so gives
    // 20, halfway from 10 to 30, while -1 and 9 fall outside the keys and take the nearest end
    // value.
    curve.keys = {{0, {0}}, {1, {10}}, {3, {30}}};
    const std::vector<std::pair<float, float>> expected = {{-1, 0}, {0, 0}, {0.5f, 5}, {1, 10}, {2, 20}, {3, 30}, {9, 30}};
    for (auto [time, value] : expected) EXPECT_FLOAT_EQ(curve.evaluate(time)[0], value) << "at " << time;
}

// ---- the player

TEST_F(AnimationTest, AClipIsPosedExactlyAtItsEndAndStops) {
    ASSERT_TRUE(anim->Play("move"));
    frames(1, 0.3f);
    // 0.3 s of a 1 s clip is 30% of the way to (100, 200). The tolerance is there because 0.3 has
    // no exact binary value.
    EXPECT_NEAR(position().x, 30, 1e-3);
    EXPECT_NEAR(position().y, 60, 1e-3);
    frames(3, 0.3f);  // 1.2 s of play: past the end
    // Exact equality: the step beyond the end is cut back to the clip's length, so the last key is
    // posed as written and the time stays at 1, not 1.2.
    EXPECT_EQ(position(), (Vec2{100, 200}));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->state("move")->time, 1.0f);
    // Moved by hand so that any further write by the player would show.
    panel->rect.anchoredPosition = {7, 7};
    frames(1);
    EXPECT_EQ(position(), (Vec2{7, 7})) << "a stopped clip poses nothing";
}

TEST_F(AnimationTest, PlayReplacesAtOnceAndPlayQueuedFollowsTheEnd) {
    anim->Play("move");
    frames(1);
    // A scale that "grow" never produces, so the 0 seen below can only come from posing its first
    // key.
    panel->rect.localScale = {5, 5, 1};
    anim->Play("grow");
    EXPECT_FALSE(anim->IsPlaying("move"));
    EXPECT_TRUE(anim->IsPlaying("grow"));
    EXPECT_EQ(panel->rect.localScale.x, 0) << "posed at its start at once";

    anim->PlayQueued("move");
    frames(1);
    EXPECT_TRUE(anim->IsPlaying("grow"));
    // The second quarter second brings "grow" to exactly 0.5. In that same frame its final scale
    // of 1 is posed, and the queued clip then starts at time 0 with its own first pose.
    frames(1);  // grow reaches its end
    EXPECT_EQ(panel->rect.localScale.x, 1);
    EXPECT_TRUE(anim->IsPlaying("move"));
    EXPECT_EQ(anim->state("move")->time, 0);
    EXPECT_EQ(position(), (Vec2{0, 0}));

    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    anim->PlayQueued("grow");
    EXPECT_TRUE(anim->IsPlaying("grow")) << "nothing played, so it starts at once";
    // An unknown name makes Play return false and leaves the running clip alone.
    EXPECT_FALSE(anim->Play("nothing by this name"));
    EXPECT_TRUE(anim->IsPlaying("grow"));
}

TEST_F(AnimationTest, NegativeSpeedPlaysBackwardsFromTheEnd) {
    // Speed belongs to the clip's state, not to one play, so it can be set beforehand. Play looks
    // at its sign and starts a backward clip at its length.
    anim->state("move")->speed = -1;
    anim->Play("move");
    EXPECT_EQ(anim->state("move")->time, 1.0f);
    EXPECT_EQ(position(), (Vec2{100, 200}));
    frames(1);
    // One frame back from the end leaves the time at 0.75, hence (75, 150).
    EXPECT_EQ(position(), (Vec2{75, 150}));
    // Three frames bring the time from 0.75 down to 0; the fourth is to spare.
    frames(4);
    EXPECT_EQ(position(), (Vec2{0, 0}));
    EXPECT_FALSE(anim->isPlaying());
    // The events at both ends of the clip fire in backward play too, in falling order of time.
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"Add 10", "Add 5", "Add 0"}));

    anim->Play("move");
    EXPECT_EQ(anim->state("move")->time, 1.0f) << "the speed stays with the state";
}

TEST_F(AnimationTest, EventsFireOncePerCrossingOnTheObjectsOperations) {
    anim->Play("move");
    // Two seconds of frames on a one-second clip: the events at 0 and at 1 fire once, and the
    // frames after the end add nothing.
    frames(8);
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"Add 0", "Add 5", "Add 10"}));

    ear->heard.clear();
    anim->Play("spin");  // loops; its event is half way round
    // Eight frames make two rounds of the loop, each passing 0.5 once, so two pings are expected.
    frames(8);
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"Ping", "Ping"}));
    EXPECT_TRUE(anim->isPlaying());

    anim->Play("typo");
    frames(3);
    EXPECT_TRUE(engine->log().contains(LogLevel::Error, "\"NoSuchOp\", which no component of Panel has"));
    EXPECT_FALSE(anim->isPlaying()) << "an unknown call does not stop the clip reaching its end";
}

// Both events lie at 0.5, with Stop first in the list. A single frame reaches the two of them, so
// the player must notice after the first call that its play is over and drop the second.
TEST_F(AnimationTest, EventsCanReplaceThePlayThatFiredThem) {
    // The clip's own Stop, reached through the operation table as a scene button would reach it.
    auto clipText = R"({"length": 1, "events": [{"time": 0.5, "call": "Stop"}, {"time": 0.5, "call": "Ping"}]})";
    std::string error;
    auto stopper = parseAnimationClip(clipText, "stopper", "animations/stopper", error);
    ASSERT_TRUE(stopper) << error;
    // This clip is parsed from text and has no file in the content folder, so it is handed to the
    // player directly under the name that Play uses.
    anim->AddClip(stopper, "stopper");
    anim->Play("stopper");
    frames(4);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(ear->heard.empty()) << "the events after a Stop belong to a play that has ended";
}

TEST_F(AnimationTest, TimeScaleZeroFreezesPlayers) {
    // The second player sits on a child, and "move" has no curve for that child, so the two cannot
    // disturb each other's poses.
    auto& animator = panel->AddChild("Icon").AddComponent<Animator>();
    animator.states["Spin"] = clip("spin");
    animator.Play("Spin");
    anim->Play("move");
    frames(1);
    engine->setTimeScale(0);
    // Six frames would be 1.5 s at normal speed, enough to finish "move" and to carry "spin" past
    // a full round, so any leak of time would show.
    frames(6);
    EXPECT_EQ(anim->state("move")->time, 0.25f);
    EXPECT_EQ(position(), (Vec2{25, 50}));
    EXPECT_EQ(panel->child("Icon")->rect.rotation, 90);
    // Only the event at time 0 was reached before the freeze; the one at 0.5 must not fire while
    // time stands still.
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"Add 0"}));
    engine->setTimeScale(1);
    frames(1);
    // Play goes on from 0.25 to 0.5, with none of the frozen time made up.
    EXPECT_EQ(position(), (Vec2{50, 100}));
}

TEST_F(AnimationTest, SampleAppliesThePoseAtASetTimeWithoutMoving) {
    anim->Play("move");
    // Jumps over the stretch from 0 to 0.5, where two events lie. As no frame has run, an empty
    // record also shows that Play itself fires nothing.
    anim->state("move")->time = 0.5f;
    anim->Sample();
    EXPECT_EQ(position(), (Vec2{50, 100}));
    EXPECT_EQ(anim->state("move")->time, 0.5f);
    EXPECT_TRUE(ear->heard.empty()) << "sampling fires no events";
}

// Builds the children that "dress" names, apart from "Missing", and checks the pose at the end of
// the clip. The image and the sprite renderer share one object because a color curve is expected
// to reach both.
TEST_F(AnimationTest, CurvesPoseChildrenByPathAndEveryProperty) {
    GameObject& icon = panel->AddChild("Icon");
    auto& image = icon.AddComponent<Image>();
    auto& sprite = icon.AddComponent<SpriteRenderer>();
    auto& text = icon.AddChild("Label").AddComponent<Text>();
    // Uneven channels, so that a player which overwrote the whole colour for an alpha curve would
    // be caught.
    text.color = {0.1f, 0.2f, 0.3f, 1};
    anim->Play("dress");
    // Two frames reach the length of 0.5 exactly, where the last key of each curve lies. Curves
    // with a single key there simply hold its value.
    frames(2);
    EXPECT_EQ(icon.rect.anchoredPosition, (Vec2{10, 20}));
    EXPECT_EQ(icon.rect.localScale, (Vec3{2, 3, 4}));
    EXPECT_EQ(icon.rect.rotation, 45);
    EXPECT_EQ(image.color, (Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(sprite.color, (Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(image.fillAmount, 0.5f);
    EXPECT_EQ(icon.rect.sizeDelta, (Vec2{300, 40}));
    EXPECT_EQ(text.color, (Color{0.1f, 0.2f, 0.3f, 0})) << "alpha leaves the rest of the colour";
    EXPECT_EQ(panel->rect.anchoredPosition, (Vec2{0, 0})) << "the animated object itself is untouched";

    int warnings = 0;
    // The comparison adds 1 for a matching entry and 0 otherwise. The clip was posed over several
    // frames, so a warning given per pose would bring the sum above 1.
    for (auto& e : engine->log().entries()) warnings += e.message.find("\"Missing\" names no child") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "a missing child is told once, not every frame";
}

TEST_F(AnimationTest, PlayAutomaticallyReplaysEachTimeTheObjectIsShown) {
    GameObject& popup = engine->sceneRoot().AddChild("Popup");
    // Hidden before the player is added and given its clip, so that showing the object is what
    // starts the play.
    popup.SetActive(false);
    auto& pop = popup.AddComponent<Animation>();
    pop.clip = clip("grow");
    popup.SetActive(true);
    EXPECT_TRUE(pop.IsPlaying("grow"));
    EXPECT_EQ(popup.rect.localScale.x, 0);
    // The clip set through the clip field counts among the player's clips and is found by its
    // name, without a call to AddClip.
    EXPECT_EQ(pop.GetClipCount(), 1);
    EXPECT_EQ(pop.GetClip("grow"), clip("grow"));
    frames(3);
    EXPECT_EQ(popup.rect.localScale.x, 1);
    popup.SetActive(false);
    popup.SetActive(true);
    // Back at the first key before any frame has run: showing the object again restarts the clip
    // and poses it at once, so the popup does not flash up at full size.
    EXPECT_EQ(popup.rect.localScale.x, 0);
    EXPECT_TRUE(pop.isPlaying());
}

// ---- the state animator

TEST_F(AnimationTest, AnimatorPlaysTheClipOfAState) {
    GameObject& icon = panel->AddChild("Icon");
    auto& animator = icon.AddComponent<Animator>();
    animator.states = {{"Show", clip("grow")}, {"Spin", clip("spin")}};
    // Goes through the operation name with a JSON argument instead of a direct call, so it also
    // covers Play being registered for messages.
    EXPECT_TRUE(icon.SendMessage("Play", Arg::json("Show")));
    EXPECT_EQ(animator.currentState(), "Show");
    frames(1);
    // A quarter second into a clip of 0.5 s is half way, so the scale has gone from 0 to 0.5.
    EXPECT_EQ(icon.rect.localScale.x, 0.5f);
    frames(2);
    EXPECT_EQ(icon.rect.localScale.x, 1);
    EXPECT_FALSE(animator.isPlaying());

    animator.Play("Spin");
    frames(5);  // 1.25 s round a 1 s loop
    // The time wraps to 0.25 of the second round, and a quarter of 360 degrees is 90.
    EXPECT_EQ(icon.rect.rotation, 90);
    // An unknown state is only a warning: the animator keeps its current state instead of falling
    // back to none.
    animator.Play("Nope");
    EXPECT_TRUE(engine->log().contains(LogLevel::Warning, "no state \"Nope\""));
    EXPECT_EQ(animator.currentState(), "Spin");
}

}  // namespace
}  // namespace tiga
