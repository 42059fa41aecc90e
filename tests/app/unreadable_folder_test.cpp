// A folder of content/ that the player cannot read: play names it once and keeps every other file, and
// the check gives it as an error. The folder is made unreadable for real (as root, from a child process
// that has given its rights up, since nothing stops root reading).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/check.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Runs `body` in a child process as a user other than root, and gives back what it printed; "" and a
// failure when the child could not get there.
template <class Body>
std::string asAPlainUser(Body body) {
    int out[2];
    if (::pipe(out) != 0) return "";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        // 65534 is the usual "nobody"; any id with no rights over the folder does.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const std::string text = body();
        const bool written = ::write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with " << status;
    return text;
}

TEST(UnreadableFolder, PlayNamesItOnceAndKeepsTheRestAndTheCheckFails) {
    TempFolder content{"unreadable"};
    for (const char* rel : {"images/cat.png", "secret/owl.png", "sounds/click.wav", "zoo/hen.png", "apple.json"})
        content.write(rel, "x");
    fs::permissions(content.path(), fs::perms::all);  // the plain user must reach the folder
    fs::permissions(content / "secret", fs::perms::none);

    const std::string played = asAPlainUser([&] {
        Log log;
        Resources resources(content.path(), &log);
        resources.refresh({"sounds/click.wav"});  // a live reload meets the folder again
        std::string text;
        for (const std::string& rel : resources.allFiles()) text += "file " + rel + "\n";
        for (const LogEntry& e : log.entries()) text += std::string(logLevelName(e.level)) + ": " + e.message + "\n";
        return text;
    });
    EXPECT_EQ(played,
              "file apple.json\nfile images/cat.png\nfile sounds/click.wav\nfile zoo/hen.png\n"
              "warning: secret: warning: the folder cannot be read (Permission denied): the game passes over every file "
              "in it and below it\n");

    const std::string checked = asAPlainUser([&] {
        std::string text;
        for (const Diagnostic& d : checkContent(content.path()).problems)
            if (d.file == "secret") text += d.format() + "\n";
        return text;
    });
    EXPECT_EQ(checked, "secret: error: the folder cannot be read (Permission denied): the game passes over every file in it "
                       "and below it\n");
    fs::permissions(content / "secret", fs::perms::owner_all);
}

}  // namespace
}  // namespace tiga
