// The sound library's complaints go to us, not past the game to standard error.
#include <gtest/gtest.h>

#include <string>

#include "platform/shared_library.h"
#include "platform/sdl/library_messages.h"

namespace tiga {
namespace {

TEST(LibraryMessages, TheSoundLibrarysFaultsAreCaughtNotPrinted) {
    std::string why;
    auto alsa = SharedLibrary::open("libasound.so.2", why);
    if (!alsa) GTEST_SKIP() << "no sound library here: " << why;
    int (*pcmOpen)(void**, const char*, int, int) = nullptr;
    alsa->bind(pcmOpen, "snd_pcm_open");
    ASSERT_TRUE(pcmOpen);

    catchLibraryMessages();
    catchLibraryMessages();  // a second call changes nothing
    takeLibraryMessages();
    testing::internal::CaptureStderr();
    void* pcm = nullptr;
    EXPECT_NE(pcmOpen(&pcm, "tiga_no_such_device", 0, 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    std::vector<std::string> lines = takeLibraryMessages();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "the sound library: Unknown PCM tiga_no_such_device");
    EXPECT_TRUE(takeLibraryMessages().empty()) << "taken once";
}

}  // namespace
}  // namespace tiga
