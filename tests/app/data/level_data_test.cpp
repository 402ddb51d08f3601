/*
 * Tests the built-in level catalogue and the titles that level files put over it. The catalogue is
 * one changeable object behind level_data::gameChapters(): playOrder() flattens it into pointers,
 * and LevelMetadata::load() changes titles in it. The metadata tests therefore copy the catalogue
 * first, swap the game's assets for in-memory ones, fill those before awaiting the load, and put
 * the copy back afterwards.
 */
#include "app/data/level_data.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data/game_bundle.h"
#include "engine/assets.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

// The pointers lead into the catalogue itself, so they show later title changes, but replacing the
// chapters, as TearDown does, can leave them dangling.
std::vector<const LevelInfo*> playOrder() {
  std::vector<const LevelInfo*> out;
  for (const auto& chapter : level_data::gameChapters())
    for (const auto& level : chapter.levels) out.push_back(&level);
  return out;
}

TEST(LevelCatalogue, ChaptersGiveThePlayOrderWithABossAtTheEndOfEach) {
  const auto& chapters = level_data::gameChapters();
  std::vector<size_t> sizes;
  for (const auto& c : chapters) sizes.push_back(c.levels.size());
  EXPECT_EQ(sizes, (std::vector<size_t>{5, 14, 18, 16}));

  auto levels = playOrder();
  std::vector<int> bosses;
  for (size_t i = 0; i < levels.size(); ++i) {
    // Numbers run from 1 without gaps across chapters, which is what lets other tests find level n
    // at playOrder()[n - 1].
    EXPECT_EQ(levels[i]->number, static_cast<int>(i) + 1);
    if (levels[i]->type == LevelType::boss) bosses.push_back(levels[i]->number);
  }
  // Each boss closes its chapter, so these are running sums of the sizes: 5, 5+14=19, 19+18=37,
  // 37+16=53.
  EXPECT_EQ(bosses, (std::vector<int>{5, 19, 37, 53}));
  // The same objects on every call: screens keep references to them.
  EXPECT_EQ(&level_data::gameChapters()[3].levels[15], levels.back());
}

TEST(LevelCatalogue, BuiltInTitlesStartAtLevel13) {
  for (const auto* level : playOrder()) {
    if (level->number <= 12)
      EXPECT_EQ(level->title, "") << level->number;
    else
      EXPECT_FALSE(level->title.empty()) << level->number;
  }
  const std::map<int, std::string> samples = {
      {13, "Финикия"},
      {19, "БОСС: Страж Пирамид"},
      {20, "Начало греческой цивилизации"},
      {37, "БОСС: Колосс Эллады"},
      {46, "Римское государство в I веке до н. э."},
      {53, "БОСС: Конный вождь готов"},
  };
  for (const auto& [number, title] : samples) EXPECT_EQ(playOrder()[number - 1]->title, title);
}

class LevelMetadataTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    saved = level_data::gameChapters();
    assets = std::make_shared<engine::MemoryAssets>();
    // The fixture keeps its own pointer to the same object, so a test can add files and read the
    // load count after the swap.
    game_bundle::gameAssets = assets;
  }
  void TearDown() override {
    // Titles loaded by one test would otherwise stay in the catalogue and break the next one's
    // built-in expectations.
    level_data::gameChapters() = saved;
    game_bundle::resetForTests();
    LoopTest::TearDown();
  }
  static std::string key(int n) { return "assets/levels/level" + std::to_string(n) + ".json"; }
  static std::string titleOf(int n) { return playOrder()[n - 1]->title; }

  std::vector<ChapterInfo> saved;
  std::shared_ptr<engine::MemoryAssets> assets;
};

TEST_F(LevelMetadataTest, TitlesComeFromLevelFilesThatCarryOne) {
  struct Case {
    int level;
    const char* file;  // nullptr: no file
    std::string title;
  };
  // A title is taken only from a file that parses as an object and holds a non-empty string there;
  // otherwise the built-in one stays. Level 13 shows that a paragraph of the wrong type spoils a
  // good title too, while levels 19 and 53 show that it may be absent or empty.
  const std::vector<Case> cases = {
      {1, R"({"title":"Первобытные собиратели","paragraph":"§1"})", "Первобытные собиратели"},
      {2, R"({"title":""})", ""},
      {3, nullptr, ""},
      {4, R"({"theme":"cave"})", ""},
      {13, R"({"title":"Другое","paragraph":5})", "Финикия"},
      {14, "{\"title\":", "Древняя Палестина"},
      {15, R"(["title"])", "Ассирийская держава"},
      {16, R"({"title":7})", "Персидское царство"},
      {17, R"({"title":null})", "Древняя Индия. Религия и культура"},
      {18, "", "Древний Китай. Религия и культура"},
      {19, R"({"title":"Страж"})", "Страж"},
      {53, R"({"paragraph":"","title":"Вождь"})", "Вождь"},
  };
  for (const auto& c : cases)
    if (c.file) assets->put(key(c.level), std::string(c.file));

  await(LevelMetadata::load());

  for (const auto& c : cases) EXPECT_EQ(titleOf(c.level), c.title) << "level " << c.level;
  // Level 20 is not in the table: a level without a file keeps its title even when its neighbour
  // 19 gets a new one.
  EXPECT_EQ(titleOf(20), "Начало греческой цивилизации");
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(LevelMetadataTest, NoLevelFilesKeepsTheBuiltInTitles) {
  await(LevelMetadata::load());
  for (const auto& [a, b] : std::vector<std::pair<int, std::string>>{{1, ""}, {12, ""}, {13, "Финикия"}})
    EXPECT_EQ(titleOf(a), b);
  EXPECT_EQ(assets->loads, 53);  // every level was tried, one after the other
}

}  // namespace
}  // namespace orvanta
