// Scene files: inheritance, set and add, links resolved after the build, and every kind of bad file refused.
#include <gtest/gtest.h>

#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/scene_file.h"
#include "platform/text_limits.h"
#include "platform/widgets.h"
#include "tests/support/probe.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

// Loads scene files, from the fixtures folder or written on the spot, and checks the objects they
// build or the exact error lines they give. Tests go in by one of two ways: buildScene returns a
// root and its list of errors, while loadSceneNow makes the scene the engine's current one, so
// that objects are found by path and errors are read from the log. Once a scene is loaded,
// setByPath writes into its living objects through a ReadContext, and memberByPath reads them
// back. The Probe script is registered before a test body runs, because scenes that use it as a
// component can't be built without it.
class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override { test::registerProbe(); }
    Engine engine{{TIGA_TEST_FIXTURES "/scenes", ""}};
};

TEST_F(SceneFileTest, ExtendsSetAndAddBuildOnTheBase) {
    // A failed load may leave the log empty, so the message looks before it takes the first entry.
    ASSERT_TRUE(engine.loadSceneNow("Good")) << (engine.log().entries().empty() ? "" : engine.log().entries()[0].message);
    GameObject* title = engine.findByPath("Panel/Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetComponent<Text>()->text, "Changed");
    EXPECT_EQ(title->rect.anchoredPosition, (Vec2{5, 6}));
    EXPECT_TRUE(engine.findByPath("Panel/Hidden")->activeSelf());
    EXPECT_NE(engine.findByPath("Panel/Extra"), nullptr);
    EXPECT_FALSE(engine.findByPath("Other")->activeSelf());
    EXPECT_EQ(engine.findByPath("Panel")->tag, "Board");

    auto* image = engine.findByPath("Panel")->GetComponent<Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->name, "dot");
    EXPECT_EQ(image->sprite->width, 4);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);

    auto* probe = title->GetComponent<test::Probe>();
    EXPECT_EQ(probe->friendObject.get(), engine.findByPath("Panel/Go")) << "a path to an object declared later resolves";

    // The press runs the button's onClick call, which reaches the Probe on Title with the argument
    // written in the scene; the probe keeps it in lastArg.
    engine.findByPath("Panel/Go")->GetComponent<Button>()->Press();
    EXPECT_EQ(probe->lastArg, "go");
}

TEST_F(SceneFileTest, BadFilesAreRefusedWithFilePathAndExpectation) {
    struct Case {
        const char* scene;
        std::vector<std::string> parts;  // each must appear in one error line
    };
    // The numbers after a file name are the line and column in the fixture as it stands on disk,
    // so reformatting a fixture moves them. A file that isn't there has no place to give, and its
    // line goes from the name straight to the error.
    const Case cases[] = {
        {"UnknownType", {"scenes/UnknownType.json:1:49: error: objects[0].components[0].type: expected a component type", "\"Texx\""}},
        {"UnknownField", {"scenes/UnknownField.json:1:65: error: objects[0].components[0].txet: unknown field of Text", "fontSize"}},
        {"WrongValue", {"scenes/WrongValue.json:1:65: error: objects[0].components[0].fontSize: expected a whole number, found text \"big\""}},
        {"NoTarget", {"scenes/NoTarget.json:1:82: error: objects[0].components[0].onClick[0].target: expected an object path", "\"Nowhere\", which names nothing"}},
        {"NoOperation", {"scenes/NoOperation.json:1:80: error: objects[0].components[0].onClick[0].call: expected an operation of A", "\"Fly\""}},
        {"CycleA", {"extends: expected a scene that does not extend back, found the cycle CycleA -> CycleB -> CycleA"}},
        {"BadJson", {"scenes/BadJson.json:2:18: error: not valid JSON ("}},
        {"StateField", {"scenes/StateField.json:1:72: error: objects[0].components[0].selected: \"selected\" is state of EventSystem"}},
        {"BadSet", {"scenes/BadSet.json:1:38: error: set.Panel/Title/Text.colour: expected a field of Text"}},
        {"Missing", {"scenes/Missing.json: error: no such scene file"}},
        {"MissingBase", {"scenes/MissingBase.json:1:3: error: extends: expected the name of a scene file under scenes/", "\"bases/gone\", which names nothing"}},
        {"CopyOfNothing", {"scenes/CopyOfNothing.json:1:44: error: objects[0].like: expected the object path of an object of a base scene", "\"Nope\", which names nothing"}},
        {"CopyOfOwn", {"objects[1].like: expected the object path of an object of a base scene, found \"A\", an object of this file"}},
        {"SetWithoutLike", {"scenes/SetWithoutLike.json:1:31: error: objects[0].set: unknown key"}},
    };
    for (const Case& c : cases) {
        SceneBuildResult built = buildScene(engine, c.scene);
        // An error of these kinds gives no root at all, not a scene with the bad part left out.
        EXPECT_EQ(built.root, nullptr) << c.scene;
        // The errors are joined with line ends between them. No part holds a line end, so a match
        // can't run from one error into the next.
        std::string all;
        for (auto& e : built.errors) all += e + "\n";
        if (std::string(c.scene) == "CycleA") {
            EXPECT_EQ(built.errors.size(), 1u) << "a cycle is told once:\n" << all;
        }
        for (auto& part : c.parts) EXPECT_NE(all.find(part), std::string::npos) << c.scene << ": looked for\n  " << part << "\nin\n" << all;
    }
}

// Nesting is bounded before anything walks the value: thousands of levels once ran the object reader and
// the message's rendering of a wrong value out of stack.
TEST(SceneFileDepth, DeepNestingIsRefusedWithItsPlaceNotACrash) {
    test::registerProbe();
    auto repeat = [](const std::string& part, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += part;
        return out;
    };
    test::TempFolder folder("deep");
    // One repeat opens two levels, an object and its list of children, so 10000 of them make 20000
    // levels, far past the limit of 256. Here the depth lies in objects, in the next file in the
    // value of a single field.
    folder.write("scenes/Children.json", "{\"objects\": [" + repeat("{\"name\": \"a\", \"children\": [", 10000) +
                                             repeat("]}", 10000) + "]}");
    folder.write("scenes/Value.json", "{\"objects\": [{\"name\": \"a\", \"components\": [{\"type\": \"Text\", \"text\": " +
                                          repeat("[", 100000) + repeat("]", 100000) + "}]}]}");
    // Brackets inside strings and comments are not levels.
    folder.write("scenes/Quoted.json", "// [[[[\n{\"objects\": [{\"name\": \"" + repeat("[", 300) + "\"}]}");
    Engine engine{{folder.path(), ""}};
    const std::pair<const char*, const char*> refused[] = {
        {"Children", "scenes/Children.json:1:"},
        {"Value", "scenes/Value.json:1:"},
    };
    // Only the file and the line are compared, since the column depends on where the limit is met.
    for (const auto& [scene, place] : refused) {
        SceneBuildResult built = buildScene(engine, scene);
        EXPECT_EQ(built.root, nullptr) << scene;
        // One error and no more: the depth is reported instead of whatever else is wrong in the
        // file, such as a list where Text expects a text.
        ASSERT_EQ(built.errors.size(), 1u) << scene;
        EXPECT_NE(built.errors[0].find(place), std::string::npos) << built.errors[0];
        EXPECT_NE(built.errors[0].find("nested more than 256 levels deep"), std::string::npos) << built.errors[0];
    }
    EXPECT_NE(buildScene(engine, "Quoted").root, nullptr);
}

TEST(SceneFileDepth, AWrongValueIsShownByItsFirstCharacters) {
    Json deep = Json::array();
    // The list made so far is moved into the new one. A copy would have to go through all the
    // levels below it at every step.
    for (int i = 0; i < 100000; ++i) deep = Json::array({std::move(deep)});
    std::string shown = describeJson(deep);
    EXPECT_EQ(shown.substr(0, 10), "a list [[[");
    EXPECT_LE(shown.size(), 70u);
    // Comes to 6 + 56 + 3 = 65 characters for a text of 100000, within the same 70 as the list
    // above.
    EXPECT_EQ(describeJson(Json(std::string(100000, 'x'))).size(), std::string("text \"").size() + 56 + 3);
    EXPECT_EQ(describeJson(Json{{"a", 1}}), "an object {\"a\":1}");
}

TEST_F(SceneFileTest, TheSchemaKeyOfAnEditorIsPassedOver) {
    SceneBuildResult built = buildScene(engine, "WithSchema");
    ASSERT_NE(built.root, nullptr) << (built.errors.empty() ? "" : built.errors[0]);
    // A root alone would not prove this, because some errors still leave a scene that is built and
    // plays.
    EXPECT_TRUE(built.errors.empty());
}

// A level that names a picture or sound that is not there still plays: the error names the file and the
// place, the picture draws nothing and the sound plays nothing. A path out of the folder is the same.
TEST_F(SceneFileTest, AMissingPictureOrSoundIsAnErrorButTheScenePlaysWithoutIt) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"MissingPicture", {"scenes/MissingPicture.json:2:53: error: objects[0].components[0].sprite: expected a picture under content/ "
                            "(a path like images/cat, without extension), found text \"images/none\"",
                            "scenes/MissingPicture.json:3:59: error: objects[0].components[1].clip: expected a sound clip under content/"}},
        {"EscapingPicture", {"scenes/EscapingPicture.json:1:98: error: objects[0].components[0].sprite: expected a picture"}},
    };
    for (const auto& [scene, lines] : cases) {
        SCOPED_TRACE(scene);
        // A new engine for each scene, so that its log holds nothing from the scene before.
        Engine fresh{{TIGA_TEST_FIXTURES "/scenes", ""}};
        ASSERT_TRUE(fresh.loadSceneNow(scene));
        for (const std::string& line : lines) EXPECT_TRUE(fresh.log().contains(LogLevel::Error, line)) << line;
        auto* image = fresh.findByPath("A")->GetComponent<Image>();
        // The sprite is there but marked as missing, so code that holds it can ask for the mark
        // and need not expect null.
        ASSERT_TRUE(image->sprite);
        EXPECT_TRUE(image->sprite->missing);
        fresh.frame(1.0f / 60);
        DrawList list;
        buildDrawList(fresh, list);
        ASSERT_EQ(list.size(), 1u) << "a missing picture draws nothing, not even its colour";
        // The single entry is the scene's text, which shows that the objects beside the missing
        // picture are still drawn.
        EXPECT_EQ(list[0].text, "still here");
    }
}

// A script's state is its own: a "set" that writes it is an error at its key, the value is left out, and
// the rest of the scene is built and plays.
TEST_F(SceneFileTest, ASetOfAScriptsStateIsAnErrorAndLeftOut) {
    SceneBuildResult built = buildScene(engine, "SetState");
    ASSERT_NE(built.root, nullptr) << (built.errors.empty() ? "" : built.errors[0]);
    // Both errors end in the same words, which also list the fields a scene file may set; for
    // Probe that is friend alone.
    const std::string state = "\"counter\" is state of Probe, which scene files do not set; expected one of friend";
    // The first error comes from the "set" inside an object, the second from the one at the top of
    // the file. Whole lists are compared, so their order and number count too.
    EXPECT_EQ(built.errors, (std::vector<std::string>{
                                "scenes/SetState.json:2:62: error: objects[0].set.Title/Probe.counter: " + state,
                                "scenes/SetState.json:3:12: error: set.Panel/Title/Probe.counter: " + state,
                            }));
    ASSERT_TRUE(engine.loadSceneNow("SetState"));
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "scenes/SetState.json:3:12: error: set.Panel/Title/Probe.counter"));
    auto* probe = engine.findByPath("Panel/Title")->GetComponent<test::Probe>();
    EXPECT_EQ(probe->counter, 0);
    EXPECT_EQ(engine.findByPath("Panel2/Title")->GetComponent<test::Probe>()->counter, 0);
    // The values written beside the refused ones did take hold, in the first panel as in the
    // second.
    EXPECT_EQ(engine.findByPath("Panel/Title")->GetComponent<Text>()->text, "Still set");
    EXPECT_EQ(engine.findByPath("Panel2/Title")->GetComponent<Text>()->text, "Copy");
    EXPECT_EQ(probe->friendObject.get(), engine.findByPath("Panel2/Go"));

    // What a scenario sets may be state: it plays the game from inside.
    ReadContext ctx("test", &engine.resources(), [this](std::string_view p) { return engine.findByPath(p); }, false);
    // The same member that the scene file was refused for is now written through a ReadContext.
    setByPath(engine.sceneRoot(), "Panel/Title/Probe.counter", 3, ctx);
    EXPECT_TRUE(ctx.ok());
    // Read through the pointer taken before the set: the value goes into the living component, and
    // the scene is not built anew.
    EXPECT_EQ(probe->counter, 3);
}

// A text past the longest a text may be is kept cut, with an error at its place; the scene is built and
// plays. A scenario's "set" is held to the same length.
TEST(SceneFileText, ATextLongerThanTheLongestIsCutAndTheScenePlays) {
    // The expected message below spells out 2500 and 2000, so it has to change along with
    // kLongestText.
    const std::string title(kLongestText + 500, 'a');
    test::TempFolder content("long-text");
    content.write("scenes/Long.json", "{\"objects\": [{\"name\": \"Title\",\n  \"components\": [{\"type\": \"Text\", \"text\": \"" +
                                          title + "\"}]}]}");
    Engine engine{{content.path(), ""}};
    SceneBuildResult built = buildScene(engine, "Long");
    ASSERT_NE(built.root, nullptr);
    EXPECT_EQ(built.errors, (std::vector<std::string>{"scenes/Long.json:2:35: error: objects[0].components[0].text: the text is 2500 "
                                                      "characters long; texts up to 2000 characters are kept, so it is cut there"}));
    ASSERT_TRUE(engine.loadSceneNow("Long"));
    Text* text = engine.findByPath("Title")->GetComponent<Text>();
    EXPECT_EQ(text->text, title.substr(0, kLongestText));

    ReadContext ctx("test", &engine.resources(), [&engine](std::string_view p) { return engine.findByPath(p); }, false);
    // 6000 characters go in and 2000 stay, as the last check shows.
    setByPath(engine.sceneRoot(), "Title/Text.text", std::string(3 * kLongestText, 'b'), ctx);
    EXPECT_EQ(ctx.errors().size(), 1u);
    // Having an error and refusing are two things: the cut is reported, yet the shortened value is
    // still written.
    EXPECT_FALSE(ctx.refuses());
    EXPECT_EQ(text->text, std::string(kLongestText, 'b'));
}

TEST_F(SceneFileTest, ACopyOfABaseObjectPointsIntoItselfAndLeavesTheOriginalAlone) {
    ASSERT_TRUE(engine.loadSceneNow("Copies")) << (engine.log().entries().empty() ? "" : engine.log().entries()[0].message);
    GameObject* copy = engine.findByPath("Panel2");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->tag, "Board");
    EXPECT_EQ(copy->rect.anchoredPosition, (Vec2{7, 8}));
    EXPECT_EQ(copy->rect.sizeDelta, (Vec2{-100, -100})) << "what the copy does not say stays as copied";
    // The two panels are read side by side from here, since a copy that shared its parts with the
    // original would change both.
    EXPECT_EQ(engine.findByPath("Panel2/Title")->GetComponent<Text>()->text, "Second");
    EXPECT_EQ(engine.findByPath("Panel/Title")->GetComponent<Text>()->text, "Hello");
    EXPECT_TRUE(engine.findByPath("Panel2/Hidden")->activeSelf());
    EXPECT_FALSE(engine.findByPath("Panel/Hidden")->activeSelf());
    EXPECT_FLOAT_EQ(copy->GetComponent<Image>()->color.b, 1);

    // Title's link leads to an object inside the copied panel, so in the copy it has to lead to
    // that object's twin there.
    auto* probe = engine.findByPath("Panel2/Title")->GetComponent<test::Probe>();
    EXPECT_EQ(probe->friendObject.get(), engine.findByPath("Panel2/Go"));
    engine.findByPath("Panel2/Go")->GetComponent<Button>()->Press();
    EXPECT_EQ(probe->lastArg, "go") << "the copy's button calls into the copy";
    // This has to come before Go2 is pressed below, because that press writes to the same probe.
    EXPECT_EQ(engine.findByPath("Panel/Title")->GetComponent<test::Probe>()->lastArg, "");

    // Only a button is copied here, within the same panel. Its target Title is not part of what
    // was copied, so the call still goes to the original Title.
    GameObject* go2 = engine.findByPath("Panel/Go2");
    ASSERT_TRUE(go2);
    go2->GetComponent<Button>()->Press();
    EXPECT_EQ(engine.findByPath("Panel/Title")->GetComponent<test::Probe>()->lastArg, "go")
        << "a copy of a part points at what lies outside it as the original did";
}

TEST_F(SceneFileTest, ARefusedLoadKeepsThePlayerInTheCurrentScene) {
    ASSERT_TRUE(engine.loadSceneNow("Good"));
    engine.LoadScene("WrongValue");
    // The load asked for above gets its turn in this frame, so the checks after it see its
    // outcome.
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.activeSceneName(), "Good");
    // The old scene's objects have to be there still, not only its name.
    EXPECT_NE(engine.Find("Panel"), nullptr);
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "scenes/WrongValue.json"));
}

// A level that switches off an object of its base writes an empty path or null: both name no object,
// never the scene's root.
TEST_F(SceneFileTest, AnEmptyPathOrNullUnsetsTheBasesLink) {
    for (const char* scene : {"NoFriendByEmptyPath", "NoFriendByNull"}) {
        Engine fresh{{TIGA_TEST_FIXTURES "/scenes", ""}};
        ASSERT_TRUE(fresh.loadSceneNow(scene)) << scene;
        auto* probe = fresh.findByPath("Panel/Title")->GetComponent<test::Probe>();
        EXPECT_FALSE(probe->friendObject) << scene;
    }
}

TEST_F(SceneFileTest, SetAndReadByPathIntoRecordsAndLists) {
    ASSERT_TRUE(engine.loadSceneNow("Good"));
    ReadContext ctx("test", &engine.resources(), [this](std::string_view p) { return engine.findByPath(p); }, false);
    // The path names the object Panel/Go, then its component Button, and the dots step from there
    // into the records: colors, normal, r. The value 0.25 is exact in binary, so it reads back
    // below as the same text.
    setByPath(engine.sceneRoot(), "Panel/Go/Button.colors.normal.r", 0.25, ctx);
    // With no component before the dot, the member belongs to the object itself.
    setByPath(engine.sceneRoot(), "Panel/Title.active", false, ctx);
    EXPECT_TRUE(ctx.ok()) << ctx.errors()[0];
    std::string problem;
    // A member comes back as a type and a pointer, and the type knows how to turn what is pointed
    // at into text. A null type means that the path led nowhere, and problem then tells why.
    auto m = memberByPath(engine.sceneRoot(), "Panel/Go/Button.colors.normal.r", problem);
    ASSERT_TRUE(m.type) << problem;
    EXPECT_EQ(m.type->text(m.ptr), "0.25");
    // A number in the path picks an entry of a list, counted from 0. The link found there reads as
    // the path of the object it points to.
    auto call = memberByPath(engine.sceneRoot(), "Panel/Go/Button.onClick.0.target", problem);
    ASSERT_TRUE(call.type) << problem;
    EXPECT_EQ(call.type->text(call.ptr), "Panel/Title");
    EXPECT_FALSE(engine.findByPath("Panel/Title")->activeSelf());
    // An index past the end of the list gives a null type like any other wrong path.
    EXPECT_FALSE(memberByPath(engine.sceneRoot(), "Panel/Go/Button.onClick.7", problem).type);
}

}  // namespace
}  // namespace tiga
