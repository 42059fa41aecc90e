// The log writes whatever it is given as one readable line: nothing a caller passes reaches the terminal raw.
#include "platform/log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tiga {
namespace {

using namespace std::string_literals;

TEST(Log, EveryMessageIsOneEscapedLine) {
    struct Case {
        const char* what;
        std::string message;
        std::string line;
    };
    const Case cases[] = {
        // A refused address once set the terminal's title with ESC ] ... BEL.
        {"a terminal's escape sequence", "not opened: \"\x1b]0;owned\x07\"", "not opened: \"\\x1b]0;owned\\x07\""},
        {"a line break", "one\ntwo\r\tthree", "one\\ntwo\\r\\tthree"},
        {"a NUL", "resource path \"a\0b\" would leave"s, "resource path \"a\\x00b\" would leave"},
        {"a byte that is not UTF-8", "Caf\xe9", "Caf\\xe9"},
        {"letters", "caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},
        {"an escaped message, escaped again", "one\\ntwo", "one\\ntwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        std::ostringstream out;
        log.echoTo(&out);
        log.Warning(c.message);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].message, c.line);
        EXPECT_EQ(out.str(), "warning: " + c.line + "\n");
    }
}

TEST(Log, ALongMessageIsCutWithDots) {
    const std::string longest(kLongestLogLine, 'a');
    struct Case {
        const char* what;
        std::string message;
        std::string line;
    };
    const Case cases[] = {
        {"exactly the longest", longest, longest},
        {"a 200 KB address", "not opened: " + std::string(200 * 1024, 'x'),
         "not opened: " + std::string(kLongestLogLine - 12, 'x') + "..."},
        // Each NUL is written as four characters: the escapes are cut too.
        {"a line that its escapes make too long", std::string(kLongestLogLine, '\0'),
         [] {
             std::string escapes;
             for (size_t i = 0; i < kLongestLogLine / 4; ++i) escapes += "\\x00";
             return escapes + "...";
         }()},
        // Cut between letters, never inside one.
        {"letters of two bytes", std::string(kLongestLogLine - 1, 'a') + "\xc3\xa9\xc3\xa9",
         std::string(kLongestLogLine - 1, 'a') + "\xc3\xa9..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        log.Error(c.message);
        EXPECT_EQ(log.entries()[0].message, c.line);
    }
}

}  // namespace
}  // namespace tiga
