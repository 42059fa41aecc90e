// Every input a fuzz target found a fault with, kept under tests/fixtures/fuzz/NAME/, read again as that
// target reads it (fuzz/NAME_check.h): it must not crash, must keep the target's rules, and the reader
// must say something about it.
#define TIGA_FUZZ_DIR TIGA_TEST_FIXTURES "/../../fuzz"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/animation_clip_check.h"
#include "fuzz/import_check.h"
#include "fuzz/picture_check.h"
#include "fuzz/preferences_check.h"
#include "fuzz/scenario_parser_check.h"
#include "fuzz/scene_file_check.h"
#include "fuzz/text_layout_check.h"

namespace tiga::fuzz {
namespace {

namespace fs = std::filesystem;

// Ties a folder of findings to the check that reads its files. The name has to equal the first
// part of a path below kFindings, since the test looks the row up by it.
struct Target {
    std::string_view folder;
    Outcome (*check)(std::string_view input);
};

// A new folder of findings needs a row here; without one its inputs fail at the lookup instead of
// being skipped.
constexpr Target kTargets[] = {
    {"scene_file", checkSceneFile},
    {"animation_clip", checkAnimationClip},
    {"preferences", checkPreferences},
    {"scenario_parser", checkScenario},
    {"import", checkImport},
    {"picture", checkPicture},
    {"text_layout", checkTextLayout},
};

const fs::path kFindings = TIGA_TEST_FIXTURES "/fuzz";

std::vector<fs::path> findings() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kFindings))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), kFindings));
    // Directory iteration has no set order; sorting keeps the order of the tests the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzFinding : public ::testing::TestWithParam<fs::path> {};

TEST_P(FuzzFinding, IsReadWithoutFaultAndSaid) {
    // The path is relative to kFindings, so import/a/b.json gives import. A file lying straight in
    // kFindings gives its own name, which matches no row.
    const std::string folder = GetParam().begin()->string();
    const Target* target = nullptr;
    for (const Target& t : kTargets)
        if (t.folder == folder) target = &t;
    ASSERT_NE(target, nullptr) << "no fuzz target reads the findings of " << folder << "/";

    Outcome outcome = target->check(readFile(kFindings / GetParam()));
    std::string said;
    for (const std::string& m : outcome.messages) said += "\n  " + m;
    EXPECT_EQ(outcome.broken, "") << "the rule that the input breaks; the reader said:" << said;
    EXPECT_FALSE(outcome.messages.empty()) << "the reader says nothing about it";
}

// GoogleTest takes only letters, digits and underscores in a name, and no name twice:
// import/a-1.json becomes import_a_1_json, so a second file import/a_1.json would clash with it.
std::string testName(const ::testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.generic_string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Kept, FuzzFinding, ::testing::ValuesIn(findings()), testName);

}  // namespace
}  // namespace tiga::fuzz
