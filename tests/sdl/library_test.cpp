// The function tables bind from this machine's libraries by the names the game opens them by, so that
// an upgrade that renames or drops a function fails here rather than leaving the game silent.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/espeak_api.h"
#include "platform/sdl/mixer_api.h"

namespace tiga {
namespace {

struct TableCase {
    const char* name;
    const char* file;
    const char* said;  // in the reason; null: the table binds completely
};

template <class Api>
void expectTable(const TableCase& c) {
    std::string why;
    std::optional<Api> api = Api::load(c.file, why);
    if (!c.said) {
        EXPECT_TRUE(api) << why;
        return;
    }
    EXPECT_FALSE(api);
    EXPECT_NE(why.find(c.said), std::string::npos) << why;
}

class MixerTable : public ::testing::TestWithParam<TableCase> {};
TEST_P(MixerTable, BindsOnlyFromTheMixer) { expectTable<MixerApi>(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Files, MixerTable,
    ::testing::Values(TableCase{"TheGames", MixerApi::soname, nullptr},
                      TableCase{"Missing", "libtiga_no_such_mixer.so.0", "libtiga_no_such_mixer.so.0 would not load"},
                      TableCase{"AnotherLibrary", EspeakApi::soname, "has no Mix_OpenAudio"}),
    [](const auto& info) { return std::string(info.param.name); });

class EspeakTable : public ::testing::TestWithParam<TableCase> {};
TEST_P(EspeakTable, BindsOnlyFromEspeak) { expectTable<EspeakApi>(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Files, EspeakTable,
    ::testing::Values(TableCase{"TheGames", EspeakApi::soname, nullptr},
                      TableCase{"Missing", "libtiga_no_such_espeak.so.1", "libtiga_no_such_espeak.so.1 would not load"},
                      TableCase{"AnotherLibrary", MixerApi::soname, "has no espeak_ng_InitializePath"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tiga
