// A question's gap is read as "blank"; the text on screen keeps its underscores.
#include <gtest/gtest.h>

#include "common/scene_steps.h"
#include "common/spoken_text.h"
#include "platform/engine.h"
#include "platform/headless/recorders.h"

namespace tiga {
namespace {

// A run of two or more underscores is a gap wherever it stands, and spaces are added where it
// touches a letter or digit: "2___3" becomes "2 blank 3". Beside punctuation none are added. A
// single underscore is a gap only when it stands free, so "snake_case" stays whole.
TEST(SpokenText, AGapIsReadAsBlank) {
    struct Case {
        const char* shown;
        const char* spoken;
    } cases[] = {
        {"I eat a _____ every morning.", "I eat a blank every morning."},
        {"__ is red.", "blank is red."},
        {"A baby cat is called a _____.", "A baby cat is called a blank."},
        {"The sky is ___", "The sky is blank"},
        {"(____), \"___\"!", "(blank), \"blank\"!"},
        {"a ____s and ___ed", "a blank s and blank ed"},
        {"café____ 2___3", "café blank 2 blank 3"},
        {"___ and ___", "blank and blank"},
        {"one _ here", "one blank here"},
        {"_", "blank"},
        {"snake_case and _x and x_", "snake_case and _x and x_"},
        {"no gap at all", "no gap at all"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(spokenText(c.shown), c.spoken) << c.shown;
}

TEST(SpokenText, EverySpeechGoesThroughIt) {
    Engine engine{{TIGA_TEST_FIXTURES "/engine", ""}};
    engine.newScene("Quiz");
    std::string shown = "I eat a _____ every morning.";
    speak(engine, shown);
    // The cast relies on the engine's speech service being the recorder here. Its list shows what
    // was passed on to be spoken, after the replacement.
    EXPECT_EQ(static_cast<RecordedSpeech&>(*engine.services().speech).spoken,
              std::vector<std::string>{"I eat a blank every morning."});
    // The caller's string must be unchanged, as the same text is also shown on screen.
    EXPECT_EQ(shown, "I eat a _____ every morning.");
}

}  // namespace
}  // namespace tiga
