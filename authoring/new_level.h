// `tiga new`: a level file for one of the three games, extending the game's base scene, so that an author
// has a playable level in one step and only what makes it that level to edit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tiga {

enum class LevelGame { Quiz, Pairs, Words };

// "quiz", "pairs", "words"; none for anything else.
std::optional<LevelGame> levelGameNamed(std::string_view name);

struct NewLevel {
    LevelGame game = LevelGame::Quiz;
    std::string name;   // the scene's name: content/scenes/NAME.json
    std::string title;  // shown on the pairs and word levels' title bar; empty: the name
    // The quiz: the question document the level reads, as "questions/NAME.xml".
    std::string questionDocument;
    // The pairs and word levels: the entries of their list, as `tiga import --as pairs|words` writes them;
    // null: a few examples for the author to replace.
    nlohmann::ordered_json list;
};

// Empty when NAME may name a new scene: letters, digits, '_' and '-' (no folders, nothing that leaves
// scenes/), up to 64; otherwise what is wrong with it.
std::string levelNameProblem(std::string_view name);

// The level file's text: a comment saying what to change, "extends" and "set".
std::string levelFileText(const NewLevel& level);

// A question document of two example questions, for a quiz level made without one.
std::string exampleQuestionDocument();

}  // namespace tiga
