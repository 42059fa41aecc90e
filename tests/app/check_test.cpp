// `tiga check` on a fixture folder with one fault per file, and on the shipped content.
#include <gtest/gtest.h>

#include <sstream>

#include "app/check.h"
#include "platform/read_context.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

// The start of the one line each faulty file must give.
const std::vector<std::string> kFaults = {
    "animations/broken.json:1:30: error: curves[0].property: expected one of",
    "images/fake.png: error: expected a PNG picture, found no PNG signature",
    "images/lonely.json: error: expected a picture of the same name beside it (.png, .jpg or .jpeg), found none",
    "images/slab.json:1:2: error: border: expected left + right within the picture's width of 4 pixels, found 3 + 3",
    "questions/bad.xml:3: error: \"Bonus\" of record 1: expected a whole number, found \"lots\"",
    "questions/bad.xml:4: error: no picture \"nothing/here\" in images/",
    "questions/broken.xml:2: error: not well-formed XML: ",
    "scenes/LoopB.json:1:3: error: extends: expected a scene that does not extend back, found the cycle LoopA -> LoopB -> LoopA",
    "scenes/LoopA.json:1:3: error: extends: expected a scene that does not extend back, found the cycle LoopB -> LoopA -> LoopB",
    "scenes/MissingSound.json:1:72: error: objects[0].components[0].clip: expected a sound clip under content/",
    "scenes/NoObject.json:1:72: error: objects[0].components[0].firstSelected: expected an object path from the scene root, found \"Menu/Start\", which names nothing",
    "scenes/UnknownField.json:1:65: error: objects[0].components[0].colour: unknown field of Text",
    "scenes/UnknownType.json:1:49: error: objects[0].components[0].type: expected a component type (",
    "scenes/WrongValue.json:1:65: error: objects[0].components[0].fontSize: expected a whole number, found text \"large\"",
    "sounds/fake.ogg: error: expected an Ogg sound (starting with OggS), found none",
    "sounds/noise.wav: error: expected a WAVE sound (a RIFF/WAVE header), found none",
};

// Findings are matched to kFaults by index, so the order of the report counts as much as its text:
// the LoopB line stands before the LoopA line, which is not name order. A new faulty fixture needs
// its line at the place where the report gives it. The totals 23 and 16 then change too, here, in
// the JSON test below and in the table of cli_test.cpp.
TEST(Check, ListsOneLinePerFaultyFileAndFails) {
    // TIGA_TEST_FIXTURES has to expand to a string literal, since the path is made by joining two
    // adjacent literals at compile time.
    CheckReport report = checkContent(TIGA_TEST_FIXTURES "/runner/check");
    // The loop reads problems[i] for each index of kFaults, so a differing count must end the test
    // here, before an index runs past the end of a shorter report.
    ASSERT_EQ(report.problems.size(), kFaults.size());
    for (size_t i = 0; i < kFaults.size(); ++i) {
        SCOPED_TRACE("problem " + std::to_string(i));
        // Both sides are cut to the length of the expected start, which leaves the rest of the
        // line open: after "not well-formed XML: " comes a detail that is not pinned here. A
        // reported line shorter than the expected start comes back whole from substr and fails the
        // comparison without throwing.
        EXPECT_EQ(report.problems[i].format().substr(0, kFaults[i].size()), kFaults[i]);
    }
    // Good.json, its base, its picture (with its border file), sound and clip, the other sound, the
    // picture beside the bad border file, and the faulty files.
    EXPECT_EQ(report.filesChecked, 23);

    std::ostringstream out;
    // The same folder is now read through the command's own entry point: problems make it return
    // 1, while a folder with nothing but warnings returns 0, as the looks fixture in
    // look_check_test.cpp shows.
    EXPECT_EQ(runCheck(TIGA_TEST_FIXTURES "/runner/check", out), 1);
    // The newline in front pins the total to the start of a line, so "123 files checked" would not
    // match. The one behind shows that nothing follows the problem count, such as a count of
    // warnings.
    EXPECT_NE(out.str().find("\n23 files checked, 16 problems\n"), std::string::npos) << out.str();
}

// For tools: the same findings as JSON lines, each with its place when known, then the counts.
TEST(Check, JsonLinesCarryTheSameFindings) {
    std::ostringstream out;
    // Leaving out the third argument, as the other tests do, gives the text form. The exit code
    // stays 1 in both forms, so a tool can rely on it without reading the lines.
    EXPECT_EQ(runCheck(TIGA_TEST_FIXTURES "/runner/check", out, CheckOutput::Json), 1);
    std::vector<Json> lines;
    std::istringstream in(out.str());
    // Parsing line by line is itself a check: a JSON value spread over several lines, or plain
    // text between the values, would not parse.
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    // 16 findings and one closing line of counts make 17. Being an ASSERT, it also guards the
    // fixed indexes 0, 1 and 4 used below, which follow the order of kFaults.
    ASSERT_EQ(lines.size(), kFaults.size() + 1);
    EXPECT_EQ(lines[0].dump(), R"({"file":"animations/broken.json","line":1,"column":30,"severity":"error",)"
                               R"("message":"curves[0].property: expected one of \"position\", \"scale\", \"rotation\", )"
                               R"(\"color\", \"alpha\", \"fillAmount\", \"size\", found text \"glow\""})");
    EXPECT_FALSE(lines[1].contains("line")) << "a picture's fault has no line";
    // Index 4 is the first fault of questions/bad.xml, whose text form gives a line but no column.
    // With index 0 (both) and index 1 (neither) this covers the three forms a place can take; an
    // unknown part is left out of the object, not written as 0 or null.
    EXPECT_EQ(lines[4]["line"], 3);
    EXPECT_FALSE(lines[4].contains("column"));
    EXPECT_EQ(lines.back().dump(), R"({"files":23,"errors":16,"warnings":0})");
}

// A folder saved by a tool that writes Latin-1: in a scene, in a file name and in a document's value. The
// JSON lines still come, each byte that is not UTF-8 written as the text lines write it.
TEST(Check, JsonLinesEscapeBytesThatAreNotUtf8) {
    test::TempFolder folder("check-latin1");
    folder.write("scenes/Cafe.json", "{\"objects\": [{\"name\": \"Caf\xe9\"}]}");
    folder.write("images/Caf\xe9.png", "no picture");
    folder.write("questions/menu.xml", "<quiz>\n<record><Bonus>caf\xe9</Bonus></record>\n</quiz>\n");
    std::ostringstream out;
    EXPECT_EQ(runCheck(folder.path(), out, CheckOutput::Json), 1);
    std::vector<std::string> messages;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        Json read = Json::parse(line);
        if (read.contains("file")) messages.push_back(read["file"].get<std::string>() + ": " + read["message"].get<std::string>());
    }
    const std::vector<std::string> expected = {
        "images/Caf\\xe9.png: expected a PNG picture, found no PNG signature",
        "questions/menu.xml: \"Bonus\" of record 1: expected a whole number, found \"caf\\xe9\"",
        "questions/menu.xml: the text is not UTF-8 (line 2 looks like Latin-1 or Windows-1252), so some letters show wrongly; "
        "save the file as UTF-8",
        "scenes/Cafe.json: not valid JSON ('\"Caf\\xe9\"')",
    };
    EXPECT_EQ(messages, expected) << out.str();
    std::ostringstream text;
    runCheck(folder.path(), text);
    EXPECT_NE(text.str().find("images/Caf\\xe9.png: error:"), std::string::npos) << "the text lines alike";
}

// A pairs level is held to what its game needs; its base, which is no level, is not.
TEST(Check, PairsLevelsAreHeldToTheirGamesRules) {
    // Each fixture scene shows a different state: Bare leaves fields unset, Clash has parts that
    // do not go together, Empty has no pairs at all, and Orphan has pairs on an object without a
    // controller.
    CheckReport report = checkContent(TIGA_TEST_FIXTURES "/check_pairs");
    // These are whole lines, not starts. In Bare.json the finding at 10:29 stands before the one
    // at 5:5, so they are not ordered by line number. Numbers inside a field path count from 0:
    // pairsTextText.1 is the second pair.
    std::vector<std::string> expected = {
        "scenes/Bare.json:10:29: error: GameController: YemoPairsTextText.pairsTextText.1.secondText is empty",
        "scenes/Bare.json:5:5: error: GameController: YemoGameController.defaultButton is not set: no board is built",
        "scenes/Bare.json:6:5: error: GameController: YemoGameController.firstGroup is not set: the first parts are made but not placed",
        "scenes/Bare.json:7:5: error: GameController: YemoGameController.pairsCount is 0: a board holds one pair at least",
        "scenes/Clash.json:4:71: error: GameController: YemoPairsImageText.pairs.1 is no picture, so it has no word to pair with",
        "scenes/Clash.json: error: GameController: the pair button template Canvas/Card shows the picture \"dot\", a word of the "
        "list: buttons of different pairs would match",
        "scenes/Empty.json: error: GameController: YemoGameController has no pairs to play: put a YemoPairsImageText with pictures "
        "or a YemoPairsTextText with pairs on its object (without, no board is built)",
        "scenes/Orphan.json: error: Lists: YemoPairsTextText has no YemoGameController on its object: its pairs are not played",
    };
    // Comparing the whole lists makes a surplus finding fail as well as an absent one. The
    // warnings of this folder are not looked at here.
    EXPECT_EQ(formatted(report.problems), expected);
}

// A word level likewise: what stops it or spoils it is a problem; what the game allows (no start screen,
// a gap in the sizes that ends the game early) a warning.
TEST(Check, WordLevelsAreHeldToTheirGamesRules) {
    CheckReport report = checkContent(TIGA_TEST_FIXTURES "/check_words");
    std::vector<std::string> problems = {
        "scenes/Bare.json: error: GameController: KwilGameController has no words to play: fill a KwilWordsWithHints or a "
        "KwilWords on its object (without, no tile is laid out and the clock stands)",
        "scenes/Bare.json: error: GameController: there is no shown object \"LettersGrid\": no word can be laid out",
        "scenes/Long.json:5:59: error: GameController: KwilWordsWithHints.wordsWithHints.0 \"seven\" makes 5 tiles, but Canvas/LettersGrid "
        "shows 4 of them",
        "scenes/Long.json:5:80: error: GameController: KwilWordsWithHints.wordsWithHints.1 \"horse\" makes 5 tiles, but Canvas/LettersGrid "
        "shows 4 of them",
        "scenes/Missing.json: error: GameController: Canvas/LettersGrid has no child \"Letter\", the tile template: no word can be laid out",
        "scenes/Missing.json: error: GameController: there is no shown object \"LevelText\" with a Text: the level is never shown",
        "scenes/Missing.json: error: GameController: Canvas/ButtonHint has no shown child \"Text\" with a Text for its label",
        "scenes/Missing.json: error: Lists: KwilWords has no KwilGameController on its object: its words are not played",
        "scenes/Template.json: error: GameController: the tile template Canvas/LettersGrid/Letter has no \"Text\" child with a Text: its "
        "tiles would show nothing",
    };
    std::vector<std::string> warnings = {
        "scenes/Hints.json:4:5: warning: GameController: KwilWordsWithHints.showHintAtStart is on, so hintBonusLoss goes with it at 1, not 0.5",
        "scenes/Hints.json:5:97: warning: GameController: KwilWordsWithHints.wordsWithHints.2 \"  \" has no letters: it is never played",
        "scenes/Hints.json:5:77: warning: GameController: KwilWordsWithHints.wordsWithHints.1 \"frog\" is never played: no entry has 3 letters, "
        "so the game is won after the 2-letter words and never gets to 4 letters",
        "scenes/Long.json:4:5: warning: GameController: KwilGameController.startCanvas is not set: the first word starts at once, without a "
        "start screen",
        "scenes/Mixed.json: warning: GameController: the list holds words and sentences: a word laid out after a sentence keeps the "
        "sentence's cell size",
        "scenes/Pictures.json:5:53: warning: GameController: KwilWordsWithHints.wordsWithHints.1 \"dog\" has no imageHint, where 2 of "
        "its 3 entries have one: it shows no picture",
    };
    EXPECT_EQ(formatted(report.problems), problems);
    EXPECT_EQ(formatted(report.warnings), warnings);
}

// A quiz level with nothing to ask is won at once: the game allows it, the check does not. A category
// quiz is held to what its wheel needs.
TEST(Check, QuizLevelsNeedQuestionsFromTheirListADocumentOrTheWheel) {
    CheckReport report = checkContent(TIGA_TEST_FIXTURES "/check_quiz");
    // Wheel.json covers two ways for a category to have nothing to ask: Empty has neither
    // questions nor a document, while Lost names a document that is not in the content folder.
    std::vector<std::string> problems = {
        "scenes/Empty.json: error: GameController: ZuvoGameController has no questions to ask: fill its questions or name a "
        "question document in xmlWebAddress (without, the level is won at once with 0 points)",
        "scenes/NoCategories.json: error: Wheel: ZuvoCategorySelector has no categories: the wheel has nothing to offer",
        "scenes/Wheel.json: error: Wheel: the category Empty has no questions: fill its questions or name a questionDocument "
        "(without, its match is won at once)",
        "scenes/Wheel.json: error: Wheel: the category Lost names the question document \"questions/lost.xml\", which is not a "
        "file inside the content folder",
    };
    // With categoriesToVictory at 3 and two categories set, the game can still be won, after the
    // second one. That is why this is a warning and not a problem.
    std::vector<std::string> warnings = {
        "scenes/Wheel.json:7:109: warning: Wheel: ZuvoCategorySelector.categoriesToVictory is 3 but only 2 categories are set: the game "
        "is won after the last one",
        "scenes/Wheel.json:9:106: warning: GameController: ZuvoGameController.victoryCanvas is not the wheel's screen Wheel: after the "
        "first category the wheel does not come back",
    };
    EXPECT_EQ(formatted(report.problems), problems);
    EXPECT_EQ(formatted(report.warnings), warnings);
}

TEST(Check, HouseAdvertsNameGamesWhoseScenesAreThere) {
    CheckReport report = checkContent(TIGA_TEST_FIXTURES "/check_ads");
    std::vector<std::string> problems = {
        "ads/house.json: error: games[1].scenes: no scene is named \"Pairs\" or is a numbered level of it",
        "ads/house.json: error: banners[1].game: \"quizz\" is not the name of one of \"games\"",
    };
    EXPECT_EQ(formatted(report.problems), problems);
}

// A wrong path has to be reported as a finding; otherwise a mistyped folder could look like
// content without problems.
TEST(Check, AFolderThatIsNotThereIsAProblem) {
    CheckReport report = checkContent(TIGA_TEST_FIXTURES "/runner/no-such-folder");
    ASSERT_EQ(report.problems.size(), 1u);
    // text is the message alone, without the file and severity that format() puts in front, so the
    // expectation does not depend on where the fixtures lie.
    EXPECT_EQ(report.problems[0].text, "expected a content folder, found none");
}

// A word of a shipped picture level without its picture shows a child a bare board: none is left.
TEST(Check, EveryWordOfAShippedPictureLevelHasItsPicture) {
    CheckReport report = checkContent(TIGA_TEST_CONTENT);
    for (const auto& warning : report.warnings) EXPECT_EQ(warning.text.find("has no imageHint"), std::string::npos) << warning.format();
}

// Warnings may follow on the summary line (the scenes' looks are being reworked); problems may not.
TEST(Check, TheShippedContentPasses) {
    std::ostringstream out;
    // The output is added to the failure message, so a broken scene is named in the test log
    // without running the check by hand.
    EXPECT_EQ(runCheck(TIGA_TEST_CONTENT, out), 0) << out.str();
    // The number of files is left out of the expected text, so adding content does not break this
    // test.
    EXPECT_NE(out.str().find(" checked, no problems"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace tiga
