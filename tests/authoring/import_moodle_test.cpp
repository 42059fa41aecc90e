// Importing Moodle XML: question types, HTML texts, pictures looked up in the content folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "authoring/import.h"
#include "tests/authoring/import_rig.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "quiz/question_document.h"

namespace tiga::test {
namespace {

// A Moodle XML file of one multiple-choice question whose text is `html`, and a `file` element if named.
std::string oneQuestion(const std::string& html, const std::string& file = "") {
    std::string xml = "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"multichoice\">\n<questiontext format=\"html\">"
                      "<text><![CDATA[" + html + "]]></text>";
    // The name goes in as it is, so it must need no escaping in XML. The element sits beside the
    // text, inside questiontext, which is another way for a question to name its picture.
    if (!file.empty()) xml += "<file name=\"" + file + "\" encoding=\"base64\">AAAA</file>";
    return xml + "</questiontext>\n<answer fraction=\"100\"><text>Yes</text></answer>"
                 "<answer fraction=\"0\"><text>No</text></answer>\n</question>\n</quiz>\n";
}

// Seven questions go in: 4 are kept and 3 left out. The first three notes are about kept questions
// that lost a feedback or a picture; the last three are the questions left out.
TEST(MoodleImport, ChoiceQuestionsCarryTheirTextFeedbackAndPicture) {
    const ImportResult result = importText(ImportFormat::Moodle, ImportKind::Quiz, fixture("kinds.xml"), withContent());
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.items, 4);
    EXPECT_EQ(result.leftOut, 3);
    // Only one question shows a picture. The two whose pictures were missing or outside images/
    // are kept without one, since a picture is not worth losing a question for.
    EXPECT_EQ(readBack(result.output),
              "Which animal is this? {100,20} [images/pictures/cat] (A cat says \"miaow\".) : *A cat A dog A cow A duck\n"
              "The sun is hot. {100,20} (Yes, it is very hot.) : *True False\n"
              "Which animal jumps and carries its baby in a pouch? {100,20} : *A kangaroo A snail A sheep\n"
              "Which one is a colour? {100,20} : *Red *Green Table\n");
    EXPECT_EQ(notesOf(result),
              "8: the feedback of one answer is not carried over: a question has one follow-up\n"
              "29: no picture \"kangaroo\" in images/: the question keeps no picture\n"
              "38: picture \"../../secret.png\" is not inside images/: the question keeps no picture\n"
              "47: a matching question is not a multiple-choice question: left out\n"
              "54: a short-answer question is not a multiple-choice question: left out\n"
              "60: an essay question is not a multiple-choice question: left out\n");
}

TEST(MoodleImport, MatchingGivesPairsAndShortAnswerGivesWords) {
    const ImportResult pairs = importText(ImportFormat::Moodle, ImportKind::Pairs, fixture("kinds.xml"), withContent());
    ASSERT_EQ(pairs.error, "");
    EXPECT_EQ(pairs.output,
              "[\n"
              "  {\n    \"firstText\": \"cat\",\n    \"secondText\": \"kucing\"\n  },\n"
              "  {\n    \"firstText\": \"dog\",\n    \"secondText\": \"anjing\"\n  }\n"
              "]\n");
    // Only the incomplete pair is dropped; the other two from the same question are kept.
    EXPECT_NE(notesOf(pairs).find("47: \"ikan\" has nothing to pair with: left out\n"), std::string::npos);

    const ImportResult words = importText(ImportFormat::Moodle, ImportKind::Words, fixture("kinds.xml"), withContent());
    ASSERT_EQ(words.error, "");
    // A picture in a short-answer question becomes the word's image hint, a field that is written
    // only when there is a picture.
    EXPECT_EQ(words.output,
              "[\n  {\n    \"word\": \"puppy\",\n    \"textHint\": \"A baby dog is a ...\",\n"
              "    \"imageHint\": \"images/pictures/dog\"\n  }\n]\n");
}

TEST(MoodleImport, HtmlBecomesTheTextItShows) {
    // Block tags and <br> part words with a space, while inline ones do not: "<b>Bold</b>ly" stays
    // one word. Runs of white space, non-breaking ones included, shrink to one space. An entity
    // that is not known and a bare "&" stay as typed, and a "<" followed by a space is no tag. The
    // numbers D800 and 0 stand for no usable character, so each becomes U+FFFD, the bytes EF BF
    // BD.
    const std::pair<std::string, std::string> cases[] = {
        {"<p>One</p><p>two</p>", "One two"},
        {"a<br/>b<br>c", "a b c"},
        {"<b>Bold</b>ly <span class=\"x\">said</span>", "Boldly said"},
        {"caf&eacute; caf&#233; caf&#xE9;", "caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9"},
        {"a&nbsp;&nbsp;b \n\t c", "a b c"},
        {"Tom &amp; Ani &lt;3 &unknown; &", "Tom & Ani <3 &unknown; &"},
        {"3 < 5?", "3 < 5?"},
        {"<script>alert(1)</script><style>p{}</style>Seen<!-- not seen -->", "Seen"},
        {"bad &#xD800; and &#0; refs", "bad \xEF\xBF\xBD and \xEF\xBF\xBD refs"},
    };
    for (const auto& [html, text] : cases) {
        SCOPED_TRACE(html);
        const ImportResult result = importText(ImportFormat::Moodle, ImportKind::Quiz, oneQuestion(html), withContent());
        ASSERT_EQ(result.error, "");
        // The ending is the same each time because oneQuestion always gives the answers Yes and
        // No; only the question's text varies.
        EXPECT_EQ(readBack(result.output), text + " {100,20} : *Yes No\n");
    }
}

TEST(MoodleImport, PicturesAreLookedUpAtAnyDepthAndNeverOutsideImages) {
    struct Case {
        std::string src, file;
        std::string image;  // the question's picture as the game finds it; empty: none
        std::string notes;
    };
    // Where a picture is found, letter case, the web address around the name and its query do not
    // matter, and the result has no extension. "%20" is decoded before the search, as the note's
    // "ice cream" shows. A path that leaves images/ is refused: in "pictures/../../scenes/x.png"
    // the first ".." returns to images/ and the second steps out of it. A leading "/" is refused
    // as well, even though a picture called cat exists.
    const Case cases[] = {
        {"@@PLUGINFILE@@/cat.png", "", "images/pictures/cat", ""},
        {"", "cat.jpg", "images/pictures/cat", ""},
        {"@@PLUGINFILE@@/CAT.PNG", "", "images/pictures/cat", ""},
        {"@@PLUGINFILE@@/planets/mars.png", "", "images/planets/mars", ""},
        // Two pictures of that name: the shallower path, then the first in order, every time.
        {"moon.png", "", "images/pictures/moon", ""},
        {"https://example.org/pics/dog.png?size=2", "", "images/pictures/dog", ""},
        {"@@PLUGINFILE@@/ice%20cream.png", "", "", "3: no picture \"ice cream\" in images/: the question keeps no picture\n"},
        {"data:image/png;base64,iVBORw0KGgo=", "", "",
         "3: a picture held inside the file has no name to look up: the question keeps no picture\n"},
        {"/etc/cat.png", "", "", "3: picture \"/etc/cat.png\" is not inside images/: the question keeps no picture\n"},
        {"@@PLUGINFILE@@/pictures/../../scenes/x.png", "", "",
         "3: picture \"pictures/../../scenes/x.png\" is not inside images/: the question keeps no picture\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src + c.file);
        const std::string html = c.src.empty() ? "Is it?" : "Is it?<img src=\"" + c.src + "\">";
        const ImportResult result = importText(ImportFormat::Moodle, ImportKind::Quiz, oneQuestion(html, c.file), withContent());
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(readBack(result.output), "Is it? {100,20}" + (c.image.empty() ? "" : " [" + c.image + "]") + " : *Yes No\n");
        EXPECT_EQ(notesOf(result), c.notes);
    }

    // Without a content folder nothing is looked up, and the author is told once.
    const ImportResult bare = importText(ImportFormat::Moodle, ImportKind::Quiz, oneQuestion("Is it?<img src='cat.png'>"), {});
    EXPECT_EQ(readBack(bare.output), "Is it? {100,20} : *Yes No\n");
    EXPECT_EQ(notesOf(bare), "0: 1 picture is left out: no content folder was given to look them up in\n");
}

}  // namespace
}  // namespace tiga::test
