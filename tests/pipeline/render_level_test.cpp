// The level picture: the whole built level in one picture of the asked height, painted to its
// far end; files that are no level give a reason and no picture.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/image.h"
#include "tools/render_level.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

const std::string kBuiltin = std::string(ORVANTA_BUILD_DIR) + "/data/builtin";

TEST(RenderLevel, DrawsTheWholeLevelToItsFarEnd) {
  const std::string file = kBuiltin + "/assets/levels/level1.json";
  if (!fs::exists(file)) GTEST_SKIP() << "no built level1.json";
  const auto result = render_level::renderLevel(file, kBuiltin, 360);
  ASSERT_TRUE(result.picture) << result.error;
  EXPECT_EQ(result.picture->height(), 360);
  EXPECT_DOUBLE_EQ(result.worldScale, 0.5);

  // The picture reaches past the exam flag and the stretch after it.
  std::ifstream in(file);
  const auto level = nlohmann::json::parse(in);
  double examX = 0;
  for (const auto& f : level.at("flags")) examX = std::max(examX, f.at("x").get<double>());
  EXPECT_GE(result.picture->width(), (examX + 500) * result.worldScale - 1);

  // Painted everywhere: no column is left in the black the picture starts from, the far end
  // included (a painter that only covered one screen would leave it black).
  for (int x : {2, result.picture->width() / 2, result.picture->width() - 3}) {
    int painted = 0;
    for (int y = 0; y < 360; y += 10) painted += result.picture->pixel(x, y) != engine::Color(0xFF000000);
    EXPECT_GT(painted, 30) << "column " << x;
  }
}

TEST(RenderLevel, FilesThatAreNoLevelGiveAReason) {
  const fs::path dir = fs::temp_directory_path() / ("render_level_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "level3.json") << "{\"title\": [";
  std::ofstream(dir / "notes.json") << "{}";
  const struct {
    fs::path file;
    const char* reason;
  } cases[] = {
      {dir / "level4.json", "cannot read"},
      {dir / "notes.json", "the file name must be level<number>"},
      {dir / "level3.json", "the level file could not be read"},
  };
  for (const auto& c : cases) {
    const auto result = render_level::renderLevel(c.file.string(), kBuiltin, 180);
    EXPECT_FALSE(result.picture) << c.file;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.file << ": " << result.error;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace orvanta
