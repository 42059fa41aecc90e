// Tests for libcurl's function table: it binds from this machine's library, and says why when it cannot.
#include "platform/curl/curl_api.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <string>

namespace tiga {
namespace {

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// A newer libcurl that renames or drops one of the functions fails here rather than in a player's game.
TEST(CurlApi, BindsEveryFunctionFromTheSystemsLibrary) {
    std::string why;
    const CurlApi* curl = systemCurl().load(why);
    ASSERT_NE(curl, nullptr) << why;
    // Every field is a function pointer: one added to the table but never bound would be null.
    static_assert(sizeof(CurlApi) % sizeof(void*) == 0);
    std::array<void*, sizeof(CurlApi) / sizeof(void*)> fields;
    std::memcpy(fields.data(), curl, sizeof(CurlApi));
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_NE(fields[i], nullptr) << "field " << i;
    EXPECT_STREQ(curl->easy_strerror(CURLE_UNSUPPORTED_PROTOCOL), "Unsupported protocol");
}

struct NotCurlCase {
    const char* name;
    const char* file;
    std::string why;  // the start of it
    friend void PrintTo(const NotCurlCase& c, std::ostream* out) { *out << c.name; }
};

class CurlApiNotLoaded : public ::testing::TestWithParam<NotCurlCase> {};

TEST_P(CurlApiNotLoaded, SaysWhyEveryTime) {
    CurlLibrary library(GetParam().file);
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string why;
        EXPECT_EQ(library.load(why), nullptr);
        EXPECT_TRUE(startsWith(why, GetParam().why)) << why;
    }
}

const NotCurlCase kNotCurl[] = {
    {"Missing", "libtiga-no-such-library.so.4",
     "libtiga-no-such-library.so.4 would not load: libtiga-no-such-library.so.4: cannot open shared object file"},
    // A library that loads but has none of curl's functions, as a libcurl would that dropped one.
    {"WithoutCurlsFunctions", "libz.so.1", "libz.so.1 has no curl_global_init"},
};
INSTANTIATE_TEST_SUITE_P(CurlApi, CurlApiNotLoaded, ::testing::ValuesIn(kNotCurl),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tiga
