// Theme words that pick picture names, moor geometry, plant rigs and dialog skins. Before the level
// file is parsed they follow the level number, so the fallback level already has the right look.
#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta {

// Each theme word falls back from one source to the next: the background word comes from the
// player or the parallax word, the near word from its override or the parallax word, and the plant
// word from the near word, with the background word as last resort. The catalog lookups answer an
// unknown id with an empty object or a soldier instead of failing.
std::string GameEngineState::parallaxTheme() const {
  if (levelParsed) return levelTheme;
  const int n = widget.levelInfo.number;
  if (n <= 5) return "primal";
  if (n <= 19) return "egypt";
  if (n <= 22) return "greece";
  if (n <= 27) return "greece2";
  if (n <= 33) return "greece3";
  if (n <= 37) return "greece4";
  return "rome";
}

std::string GameEngineState::bgTheme() const {
  // Once the level is parsed, a player id outranks its theme: any id but player_primal gives
  // egypt.
  if (levelParsed && playerId) return *playerId == "player_primal" ? "primal" : "egypt";
  std::string t = parallaxTheme();
  if (t == "mesopotamia" || t == "phoenicia" || t == "rome") return "egypt";
  return t;
}

std::string GameEngineState::nearTheme() const { return bgNearTheme ? *bgNearTheme : parallaxTheme(); }

std::string GameEngineState::plantTheme() const {
  const std::string t = nearTheme();
  if (t == "phoenicia" || t == "greece" || t == "greece2" || t == "greece3" || t == "greece4" ||
      t == "darkages" || t == "knossos" || t == "rome")
    return "phoenicia";
  if (t == "mesopotamia" || t == "assyria" || t == "persia") return "mesopotamia";
  if (t == "india" || t == "china") return "india";
  if (t == "egypt") return "egypt";
  // A near word of primal lands here, yet still gets egypt plants when the background word is
  // egypt.
  return bgTheme() == "egypt" ? "egypt" : "primal";
}

const JsonValue& GameEngineState::catalogProps(const std::optional<std::string>& id) const {
  // Static, so the returned reference stays valid after the call.
  static const JsonValue empty = JsonValue::object();
  if (!id) return empty;
  auto it = catalog.find(*id);
  if (it == catalog.end()) return empty;
  return it->second.props();
}

EnemyType GameEngineState::enemyTypeFromCatalogId(const std::string& id) const {
  auto it = catalog.find(id);
  if (it == catalog.end()) return EnemyType::soldier;
  auto word = it->second.type();
  if (!word) return EnemyType::soldier;
  const std::string blanks = " \t\r\n\f\v";
  auto b = word->find_first_not_of(blanks);
  if (b == std::string::npos) return EnemyType::soldier;
  // A blank-only word has already returned, so both ends exist: a space before archer gives b = 1,
  // last index 6 and length 6.
  std::string w = word->substr(b, word->find_last_not_of(blanks) - b + 1);
  if (w == "beast") return EnemyType::beast;
  if (w == "spearman") return EnemyType::spearman;
  if (w == "archer") return EnemyType::archer;
  if (w == "harpy") return EnemyType::harpy;
  return EnemyType::soldier;
}

}  // namespace orvanta
