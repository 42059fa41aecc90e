// `tiga new`: the level files it writes, what it refuses, and that it never writes over an author's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/new_command.h"
#include "authoring/new_level.h"
#include "platform/scene_file.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

namespace fs = std::filesystem;

// Runs the level command in process against a content folder inside a temporary folder, keeping
// its output and error text for the test to search. A test passes command-line arguments to run(),
// checks the exit code, then reads the written scene back through scene() or looks for files under
// dir. Runs within one test share the folder, so a later run meets the files an earlier one left;
// only the two streams start empty again.
class NewLevelTest : public ::testing::Test {
protected:
    // The content option goes in after at most two arguments: {"quiz"} becomes quiz --content
    // <dir>, and in {"quiz", "A", "--from"} the valueless --from still comes last.
    int run(std::vector<std::string> args) {
        fs::create_directories(dir / "content");
        // After the game and the name, so that a last option stays last.
        args.insert(args.begin() + static_cast<long>(std::min<size_t>(args.size(), 2)), {"--content", (dir / "content").string()});
        out.str("");
        err.str("");
        return runNew(args, out, err);
    }
    Json scene(const std::string& name) {
        std::string error;
        Json json = readJsonWithComments(dir / "content" / "scenes" / (name + ".json"), error);
        EXPECT_TRUE(error.empty()) << error;
        return json;
    }
    void write(const std::string& name, const std::string& text) { folder.write(name, text); }

    test::TempFolder folder{"new"};
    // Bound to the folder's own path, so it must be declared after folder: members are initialised
    // in declaration order.
    const fs::path& dir = folder.path();
    std::ostringstream out, err;
};

// An empty answer means the name is accepted; any other text is the complaint.
TEST(LevelName, IsOneFileNameUnderScenes) {
    for (const char* good : {"Animals5", "my_level", "Week-3"}) EXPECT_EQ(levelNameProblem(good), "") << good;
    for (const char* bad : {"", "../CS_Game1", "bases/quiz", "a b", "/tmp/x", "héllo"}) EXPECT_NE(levelNameProblem(bad), "") << bad;
    EXPECT_NE(levelNameProblem(std::string(65, 'a')), "");
}

TEST_F(NewLevelTest, AQuizReadsItsOwnQuestionDocument) {
    ASSERT_EQ(run({"quiz", "Animals5"}), 0) << err.str();
    Json level = scene("Animals5");
    EXPECT_EQ(level["extends"], "bases/quiz");
    EXPECT_EQ(level["set"]["GameController/ZuvoGameController.xmlWebAddress"], "questions/Animals5.xml");
    EXPECT_TRUE(fs::exists(dir / "content/questions/Animals5.xml"));
    EXPECT_NE(out.str().find("tiga --scene Animals5"), std::string::npos) << out.str();
}

TEST_F(NewLevelTest, PairsAndWordsTakeTheListAnImportWrote) {
    write("pairs.json", R"([{"firstText": "red", "secondText": "merah"}, {"firstText": "blue", "secondText": "biru"}])");
    ASSERT_EQ(run({"pairs", "Colours", "--from", (dir / "pairs.json").string(), "--title", "Colours"}), 0) << err.str();
    Json pairs = scene("Colours")["set"];
    // Keys under "set" read as object path, slash, component, dot, field.
    EXPECT_EQ(pairs["GameController/YemoPairsTextText.pairsTextText"].size(), 2u);
    EXPECT_EQ(pairs["Canvas/Title/Text.text"], "Colours");
    // With two pairs, the bonus has to be at least 1000 for the product to reach 2000.
    EXPECT_GE(pairs["GameController/YemoGameController.bonusPerLevel"].get<int>() * 2, 2000) << "a won level opens the next";

    write("words.tsv", "word\thint\ncat\tkucing\ndog\tanjing\n");
    ASSERT_EQ(run({"words", "Pets", "--from", (dir / "words.tsv").string()}), 0) << err.str();
    Json words = scene("Pets")["set"];
    // Index 1 is dog only because the header row is not taken as an entry; otherwise it would be
    // cat with "kucing".
    EXPECT_EQ(words["GameController/KwilWordsWithHints.wordsWithHints"][1]["textHint"], "anjing");
    EXPECT_EQ(words["GameController/KwilWordsWithHints.hintBonusLoss"], 1);
    // No --title was given here, so the level's name serves as the title.
    EXPECT_EQ(words["Canvas/Title/Text.text"], "Pets");
}

TEST_F(NewLevelTest, AFileThatIsThereIsNeverWrittenOver) {
    ASSERT_EQ(run({"quiz", "Mine"}), 0);
    write("content/questions/Mine.xml", "<quiz>my own</quiz>");
    // With the scene gone, only the question document stands in the way, so the refusal must come
    // from that second file.
    fs::remove(dir / "content/scenes/Mine.json");
    EXPECT_EQ(run({"quiz", "Mine"}), 1);
    EXPECT_NE(err.str().find("questions/Mine.xml: error: is there already"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "content/scenes/Mine.json")) << "nothing is written when one of the files is taken";
    EXPECT_EQ(test::TempFolder::read(dir / "content/questions/Mine.xml"), "<quiz>my own</quiz>");

    // A link to nothing is there too: written through, it would make a file wherever it points.
    fs::create_symlink(dir / "elsewhere.json", dir / "content/scenes/Linked.json");
    // fs::exists follows links and answers false for a dangling one, so that test alone would not
    // notice this file.
    EXPECT_EQ(run({"pairs", "Linked"}), 1);
    EXPECT_NE(err.str().find("scenes/Linked.json: error: is there already"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "elsewhere.json"));
}

// Exit code 2 stands for a wrong command line, 1 for a source file that is absent or yields
// nothing.
TEST_F(NewLevelTest, BadArgumentsAndSourcesSayWhy) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    write("empty.gift", "// nothing but a comment\n");
    const Case cases[] = {
        {{"chess", "A"}, 2, "quiz, pairs or words, not \"chess\""},
        {{"quiz"}, 2, "needs a game"},
        {{"quiz", "../up"}, 2, "letters, digits"},
        {{"quiz", "A", "--from"}, 2, "--from needs a value"},
        {{"quiz", "A", "--from", (dir / "none.gift").string()}, 1, "none.gift: error: no such file"},
        {{"quiz", "A", "--from", (dir / "empty.gift").string()}, 1, "empty.gift: error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        EXPECT_EQ(run(c.args), c.code);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        // The rows share one folder, so a scene left by an early row would fail the later ones
        // too.
        EXPECT_FALSE(fs::exists(dir / "content/scenes/A.json"));
    }
}

}  // namespace
}  // namespace tiga
