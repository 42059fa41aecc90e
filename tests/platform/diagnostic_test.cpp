// Messages in the compilers' form, and the places of values in JSON texts with comments.
#include <gtest/gtest.h>

#include "platform/diagnostic.h"
#include "platform/json_place.h"

namespace tiga {
namespace {

// Written with a comment, a string holding brackets, quotes and a colon, and a letter of two bytes.
const char* kScene = R"({
  // the panel's title
  "extends": "bases/quiz",
  "objects": [
    { "name": "a \"{[x]}\": b" },
    { "name": "é", "components": [ { "type": "Text", "fontSize": "big" } ] }
  ],
  /* a list of one */ "set": { "Panel/Text.text": "Hi", "[1]": 2 }
})";

TEST(JsonPlace, FindsTheKeyOfAMemberAndTheStartOfAnItem) {
    struct Case {
        std::vector<std::string> path;
        TextPlace place;
    };
    const Case cases[] = {
        {{}, {1, 1}},
        {{"extends"}, {3, 3}},
        {{"objects", "[1]"}, {6, 5}},
        {{"objects", "[1]", "components", "[0]", "fontSize"}, {6, 54}},
        {{"set", "Panel/Text.text"}, {8, 32}},
        {{"set", "[1]"}, {8, 57}},  // a key that looks like an item is still a key of an object
        {{"objects", "[5]", "name"}, {4, 3}},      // the deepest part that is there
        {{"objects", "[0]", "nothing"}, {5, 5}},
        {{"objects", "[1]", "components", "[0]", "fontSize", "[0]"}, {6, 54}},
    };
    for (const Case& c : cases) {
        std::string path;
        for (auto& s : c.path) path += "/" + s;
        SCOPED_TRACE(path);
        TextPlace found = jsonPlace(kScene, c.path);
        EXPECT_EQ(found, c.place) << found.line << ":" << found.column;
    }
    EXPECT_EQ(jsonPlace("  // nothing but a comment\n", {"a"}), (TextPlace{}));
    EXPECT_EQ(jsonPlace("{\"a\": [1, ", {"a", "[3]"}), (TextPlace{1, 2})) << "a text cut short still gives what it has";
}

TEST(Diagnostic, IsWrittenAndReadInTheCompilersForm) {
    struct Case {
        Diagnostic diagnostic;
        std::string line;
    };
    const Case cases[] = {
        {{"scenes/A.json", {3, 7}, Severity::Error, "objects[0].fontSize: expected a whole number"},
         "scenes/A.json:3:7: error: objects[0].fontSize: expected a whole number"},
        {{"questions/q.xml", {12, 0}, Severity::Warning, "no picture \"x\": y"}, "questions/q.xml:12: warning: no picture \"x\": y"},
        {{"images/cat.png", {}, Severity::Error, "expected a PNG picture"}, "images/cat.png: error: expected a PNG picture"},
        {{"images/ice cream.png", {}, Severity::Warning, "a: b"}, "images/ice cream.png: warning: a: b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.diagnostic.format(), c.line);
        EXPECT_EQ(parseDiagnostic(c.line), c.diagnostic) << c.line;
        EXPECT_TRUE(hasSeverity(c.line));
    }
}

// A key or value an author wrote may hold a line break; the message stays one line all the same.
TEST(Diagnostic, ControlCharactersAreWrittenAsEscapes) {
    EXPECT_EQ(Diagnostic({"scenes/a.json", {1, 2}, Severity::Error, "\n\r\t\x01: unknown key"}).format(),
              "scenes/a.json:1:2: error: \\n\\r\\t\\x01: unknown key");
    EXPECT_EQ(formatDiagnostic("scenes/\nx.json", {}, Severity::Warning, "t"), "scenes/\\nx.json: warning: t");
    // U+009B, which some terminals read as the start of an escape sequence, and U+00A0 beside it.
    EXPECT_EQ(formatDiagnostic("a", {}, Severity::Error, "\xc2\x9b" "31m\xc2\xa0x"), "a: error: \\u009b31m\xc2\xa0x");
}

// A Latin-1 "Caf\xe9" in a file name or a value, or a letter cut in two: the same escape in a line and in
// JSON, which holds nothing but UTF-8; letters that are UTF-8 stay as they are.
TEST(Diagnostic, BytesThatAreNotUtf8AreWrittenAsEscapes) {
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"found \"Caf\xe9\"", "found \"Caf\\xe9\""},
        {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},
        {"cut \xc3", "cut \\xc3"},                        // a letter cut at the end of a shortened value
        {"\xed\xa0\x80 \xc0\xaf", "\\xed\\xa0\\x80 \\xc0\\xaf"},  // a surrogate, an overlong slash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Diagnostic d{"images/Caf\xe9.png", {2, 0}, Severity::Error, c.text};
        EXPECT_EQ(d.format(), "images/Caf\\xe9.png:2: error: " + c.written);
        std::string json = d.toJson().dump();
        EXPECT_EQ(nlohmann::json::parse(json)["message"], c.written);
        EXPECT_EQ(nlohmann::json::parse(json)["file"], "images/Caf\\xe9.png");
    }
    EXPECT_EQ(Diagnostic({"a.json", {}, Severity::Error, "two\nlines"}).toJson()["message"], "two\nlines")
        << "in JSON a line break is JSON's own escape";
}

TEST(Diagnostic, ALineWithoutSeverityIsAMessageAboutItsFirstPart) {
    Diagnostic d = parseDiagnostic("scenes/A.json: Canvas/Title: text #777777 on #ffffff", Severity::Warning);
    EXPECT_EQ(d, (Diagnostic{"scenes/A.json", {}, Severity::Warning, "Canvas/Title: text #777777 on #ffffff"}));
    EXPECT_FALSE(hasSeverity("scenes/A.json: Canvas: error: not a severity of the line"));
    EXPECT_EQ(parseDiagnostic("plain words").text, "plain words");
    EXPECT_EQ(parseDiagnostic("a.json:x:3: error: t").file, "a.json:x") << "a place that is no number is part of the name";
}

TEST(Diagnostic, JsonHasThePlaceOnlyWhenKnown) {
    EXPECT_EQ(Diagnostic({"a.json", {2, 5}, Severity::Error, "t"}).toJson().dump(),
              R"({"file":"a.json","line":2,"column":5,"severity":"error","message":"t"})");
    EXPECT_EQ(Diagnostic({"q.xml", {4, 0}, Severity::Warning, "t"}).toJson().dump(),
              R"({"file":"q.xml","line":4,"severity":"warning","message":"t"})");
    EXPECT_EQ(Diagnostic({"c.png", {}, Severity::Error, "t"}).toJson().dump(), R"({"file":"c.png","severity":"error","message":"t"})");
}

}  // namespace
}  // namespace tiga
