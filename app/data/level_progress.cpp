#include "app/data/level_progress.h"

namespace orvanta {

std::set<int> LevelProgress::completed;
std::vector<std::pair<int, int>> LevelProgress::scores;
std::string LevelProgress::nick;
std::string LevelProgress::playerId;

engine::Task<void> LevelProgress::load() { co_return; }
engine::Task<void> LevelProgress::save() { co_return; }
void LevelProgress::setScore(int, int) {}
void LevelProgress::markCompleted(int) {}
void LevelProgress::setNick(const std::string&) {}
std::string LevelProgress::ensurePlayerId() { return playerId; }
int LevelProgress::scoreOf(int) { return 0; }
int LevelProgress::totalScore() { return 0; }
int LevelProgress::totalScoreExcept(int) { return 0; }
LevelState LevelProgress::stateOf(int) { return LevelState::locked; }
bool LevelProgress::isUnlocked(int) { return false; }
bool LevelProgress::isReachedByProgress(int) { return false; }
std::string LevelProgress::genGuid() { return {}; }
const std::string& LevelProgress::filePath() {
  static std::string path;
  return path;
}

}  // namespace orvanta
