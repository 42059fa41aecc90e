// The path a walk over a JSON value is at, step by step.
#include "platform/json_path.h"

#include <gtest/gtest.h>

namespace tiga {
namespace {

TEST(JsonPath, StepsLastAsLongAsTheirScope) {
    JsonPath path;
    EXPECT_EQ(path.text(), "");
    {
        auto objects = path.at("objects");
        auto item = path.at(size_t{2});
        {
            auto components = path.at("components");
            auto first = path.at(size_t{0});
            auto time = path.at("time");
            EXPECT_EQ(path.text(), "objects[2].components[0].time");
            EXPECT_EQ(path.segments(), (std::vector<std::string>{"objects", "[2]", "components", "[0]", "time"}));
        }
        auto name = path.at("name");
        EXPECT_EQ(path.text(), "objects[2].name");
    }
    EXPECT_TRUE(path.segments().empty());
    // A list at the top starts with its item.
    auto item = path.at(size_t{1});
    auto key = path.at("x");
    EXPECT_EQ(path.text(), "[1].x");
}

}  // namespace
}  // namespace tiga
