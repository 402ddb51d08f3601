#include "app/data/level_data.h"

namespace orvanta {

namespace level_data {
std::vector<ChapterInfo>& gameChapters() {
  static std::vector<ChapterInfo> chapters;
  return chapters;
}
}  // namespace level_data

engine::Task<void> LevelMetadata::load() { co_return; }

}  // namespace orvanta
