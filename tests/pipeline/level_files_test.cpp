// The level generator is deterministic, and the build finds every level source by itself: each
// content/levels/<name> folder with both sources is built into assets/levels/<name>.json, byte
// for byte what the generator makes from it now.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace orvanta {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string generate(const fs::path& source, const fs::path& out) {
  const std::string command =
      std::string("'") + ORVANTA_GEN_LEVELS + "' '" + source.string() + "' '" + out.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return slurp(out);
}

TEST(LevelFiles, EverySourceIsBuiltAndTheGeneratorGivesTheSameBytesEachRun) {
  const fs::path sources = fs::path(ORVANTA_SOURCE_DIR) / "content" / "levels";
  const fs::path built = fs::path(ORVANTA_BUILD_DIR) / "data" / "builtin" / "assets" / "levels";
  const fs::path tmp = fs::temp_directory_path() / ("level_files_test_" + std::to_string(::getpid()));
  fs::create_directories(tmp);
  bool any = false;
  for (const auto& dir : fs::directory_iterator(sources)) {
    if (!fs::exists(dir.path() / "text.txt") || !fs::exists(dir.path() / "layout.json")) continue;
    any = true;
    const std::string name = dir.path().filename().string();
    SCOPED_TRACE(name);
    const std::string first = generate(dir.path(), tmp / (name + ".a.json"));
    const std::string second = generate(dir.path(), tmp / (name + ".b.json"));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second) << "two runs of the generator differ";
    ASSERT_TRUE(fs::exists(built / (name + ".json"))) << "the build did not make " << name << ".json";
    EXPECT_EQ(slurp(built / (name + ".json")), first) << "the built file is not what its sources give";
  }
  EXPECT_TRUE(any) << "no level source found";
  fs::remove_all(tmp);
}

}  // namespace
}  // namespace orvanta
