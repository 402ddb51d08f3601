// Joins a level's text source and its layout source into the level file the game reads.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/level_text.h"

namespace orvanta::level_text {

class JoinError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `folderName` ("level3", "level27a") gives the scroll ids and voice names. Member order is fixed:
// title, paragraph, the layout's members in their order (its "scrolls" filled in), scrollsTotal,
// questions. Throws JoinError when the two sources disagree.
nlohmann::ordered_json joinLevel(const LevelText& text, const nlohmann::ordered_json& layout,
                                 const std::string& folderName);

// Reads <dir>/text.txt and <dir>/layout.json and returns the level file's bytes.
std::string generateLevelFile(const std::filesystem::path& dir);

}  // namespace orvanta::level_text
