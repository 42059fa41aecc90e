// Which addresses the game hands to the system, and how the desktop opens them: its opener started with
// the address as its one argument, never through a shell.
#include "platform/web_address.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/desktop_system.h"
#include "platform/log.h"

namespace tiga {
namespace {

// Checks the filter that decides which addresses may be opened, then the desktop side that applies
// it before starting a program. The filter is tested as a plain function over a table of
// addresses. The desktop tests start real programs: one is a small script that writes down its
// arguments, which the test reads back from a temporary folder, and refusals and failed starts are
// read from the log. The script runs in a process of its own, so its file is polled instead of
// being read once.
TEST(WebAddress, OnlyWebPagesAndMailAreOpened) {
    // The last case gives its length because a zero byte would otherwise end the string: 19
    // characters, the zero and 4 more make 24. Without the 24 it would equal an address that
    // opens.
    struct Case {
        std::string address;
        bool opens;
    } cases[] = {
        {"http://example.org", true},
        {"https://example.org/review?id=7&lang=en", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:help@example.org", true},
        {"MailTo:help@example.org?subject=Hi", true},
        {"https://x/;touch /tmp/x", true},  // harmless: it is never read by a shell
        {"", false},
        {"example.org", false},
        {"https://", false},
        {"https:example.org", false},
        {"http:/example.org", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>hi</b>", false},
        {"ftp://example.org", false},
        {"-x", false},
        {"--help", false},
        {" https://example.org", false},
        {"https://example.org\n--new-window", false},
        {"https://exa\tmple.org", false},
        {"https://example.org\x7f", false},
        {std::string("https://example.org\0evil", 24), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(isOpenableAddress(c.address), c.opens);
    }
    EXPECT_EQ(notOpenedMessage("file:///etc/passwd"),
              "not opened: \"file:///etc/passwd\" is not a web (http, https) or mail (mailto) address");
}

// A mail program may take a file to attach, or more people to write to, from the address: only the
// recipients, the subject and the body are handed on.
// One reading of a scheme serves the opener and the fetcher alike.
TEST(WebAddress, SchemesAreReadByTheirOwnRules) {
    const std::pair<std::string_view, AddressScheme> cases[] = {
        {"http://a", AddressScheme::Web},       {"HTTPS://a", AddressScheme::Web},
        {"MailTo:a@b", AddressScheme::Mail},    {"file:///a", AddressScheme::File},
        {"ftp://a", AddressScheme::Other},      {"svn+ssh://a", AddressScheme::Other},
        {"images/cat.png", AddressScheme::None}, {"a b:c", AddressScheme::None},
        {"2http://a", AddressScheme::None},     {":x", AddressScheme::None},
    };
    for (auto [address, scheme] : cases) EXPECT_EQ(addressSchemeOf(address), scheme) << address;
    EXPECT_EQ(schemeOf("Svn+SSH://a"), "svn+ssh");
}

TEST(WebAddress, AMailAddressKeepsOnlyItsSubjectAndBody) {
    const std::pair<std::string, std::string> cases[] = {
        {"mailto:help@example.org", "mailto:help@example.org"},
        {"mailto:help@example.org?subject=Hi&body=Hello%20there", "mailto:help@example.org?subject=Hi&body=Hello%20there"},
        {"mailto:help@example.org?attach=/home/me/.ssh/id_rsa&subject=Hi", "mailto:help@example.org?subject=Hi"},
        {"MAILTO:a@example.org,b@example.org?Attachment=%2Fetc%2Fpasswd&cc=c@example.org&bcc=d@example.org&BODY=x",
         "MAILTO:a@example.org,b@example.org?BODY=x"},
        {"mailto:help@example.org?in-reply-to=x&%61ttach=/etc/passwd&subject", "mailto:help@example.org?subject"},
        {"mailto:help@example.org?body=a%26attach%3D%2Fetc%2Fpasswd", "mailto:help@example.org?body=a%26attach%3D%2Fetc%2Fpasswd"},
        {"mailto:help@example.org?attach=x#subject=y", "mailto:help@example.org"},
        {"https://example.org/?attach=x&subject=y", "https://example.org/?attach=x&subject=y"},
    };
    for (const auto& [address, opened] : cases) EXPECT_EQ(addressToOpen(address), opened) << address;
}

// A folder of its own under the temporary folder, removed at the end.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "tiga-opener-XXXXXX").string();
        // mkdtemp writes the folder's final name over the six X's, so it needs a writable buffer,
        // and path is taken only afterwards.
        if (!mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
        path = name;
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

// A file that does not exist yet reads as an empty string, so polling can begin before the opener
// has written anything.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every process this one started has ended and been reaped, within `bound`: none can write after this.
// The children are only looked at (WNOWAIT), and left to whoever reaps them.
bool everyChildEnds(std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        siginfo_t info{};
        if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno != EINTR) return errno == ECHILD;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(DesktopSystem, StartsTheOpenerWithTheAddressAsItsOneArgument) {
    TempFolder folder;
    // An opener that writes down how many arguments it got, and each.
    std::filesystem::path opener = folder.path / "opener", calls = folder.path / "calls", pwned = folder.path / "pwned";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << calls.string() << "'\n";
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);

    Log log;
    DesktopSystem system(log, opener.string());
    system.OpenURL("file:///etc/passwd");
    std::string address = "https://x/;touch " + pwned.string();
    system.OpenURL(address);
    system.OpenURL("mailto:help@example.org?subject=Hi&attach=/etc/passwd");
    std::string expected = "1\n" + address + "\n1\nmailto:help@example.org?subject=Hi\n";
    ASSERT_TRUE(everyChildEnds(std::chrono::seconds(5))) << "an opener is still running";
    EXPECT_EQ(readFile(calls), expected);
    EXPECT_FALSE(std::filesystem::exists(pwned)) << "the address was read as a command";
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.entries()[0].message, notOpenedMessage("file:///etc/passwd"));
}

TEST(DesktopSystem, AnOpenerThatDoesNotStartIsLogged) {
    struct Case {
        const char* opener;
        bool warns;
    } cases[] = {{"true", false}, {"tiga-no-such-opener", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        Log log;
        // The system is a temporary and is gone before the log is read; the log has to outlive it.
        DesktopSystem(log, c.opener).OpenURL("https://example.org");
        EXPECT_EQ(log.contains(LogLevel::Warning, "did not start"), c.warns);
        EXPECT_EQ(log.entries().size(), c.warns ? 1u : 0u);
    }
}

}  // namespace
}  // namespace tiga
