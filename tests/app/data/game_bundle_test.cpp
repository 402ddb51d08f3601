/*
 * Tries initGameAssets with packs that are missing, damaged or valid, and checks which asset
 * source is left in game_bundle::gameAssets and which single line is printed. Packs are built byte
 * by byte with pakBytes inside a temporary folder. A pack that cannot be used must leave the
 * built-in assets in place and give its reason in the line, so the game can always go on.
 */
#include "app/data/game_bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/data/pak_bundle.h"
#include "engine/assets.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

namespace stdfs = std::filesystem;

// Builds a pack: the magic, the index length in four bytes, the index, then the data. Passing a
// length of its own makes the header disagree with the index.
std::string pakBytes(const std::string& index, const std::string& data, std::optional<uint32_t> length = {}) {
  const uint32_t n = length ? *length : static_cast<uint32_t>(index.size());
  std::string out = "OPAK";
  // Lowest byte first: a length of 100 becomes 64 00 00 00 in hex.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
  return out + index + data;
}

class GameBundleTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    char tmpl[] = "/tmp/orvanta-bundle-XXXXXX";
    root = mkdtemp(tmpl);
    // The folder is not created here. The bundle is reset after this call, so the test starts from
    // the new root and not from a source left by an earlier one.
    engine::BuiltinAssets::setInstanceRoot((root / "builtin").string());
    game_bundle::resetForTests();
  }
  void TearDown() override {
    // The asset root and the bundle are shared by the process, so both are put back before the
    // folder is deleted.
    LoopTest::TearDown();
    engine::BuiltinAssets::setInstanceRoot("");
    game_bundle::resetForTests();
    stdfs::remove_all(root);
  }
  stdfs::path root;
};

const std::string kFallback = " — читаю из data/builtin";

TEST_F(GameBundleTest, PakPathIsBesideTheRunningProgram) {
  // The link leads to the running binary itself, so the expected path does not depend on the
  // working directory.
  const auto program = stdfs::read_symlink("/proc/self/exe");
  EXPECT_EQ(game_bundle::pakPath(), (program.parent_path() / "data" / "assets.pak").string());
}

TEST_F(GameBundleTest, AMissingPackLeavesTheBuiltinAssets) {
  const std::string path = (root / "nowhere" / "assets.pak").string();
  await(game_bundle::initGameAssets(path));
  EXPECT_EQ(game_bundle::gameAssets, engine::BuiltinAssets::instance());
  EXPECT_EQ(lines, std::vector<std::string>{"assets.pak не найден (" + path + ")" + kFallback});
}

TEST_F(GameBundleTest, APackThatDoesNotOpenLeavesTheBuiltinAssets) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string errorPart;  // expected inside the parentheses
  };
  const std::string path = (root / "assets.pak").string();
  const std::string noMagic = "Не pak-файл (нет магии OPAK): " + path;
  // Magic and length take 8 bytes, so 7 bytes are too few even with the right magic; that string
  // needs an explicit length because it contains zero bytes. With 0xFFFFFFFF, adding the 8 header
  // bytes in 32 bits would wrap to 7 and pass a check against the file size, so the sum needs a
  // wider type. A length of 0 passes the size check and fails later, as empty text is not JSON.
  const Case cases[] = {
      {"empty file", "", noMagic},
      {"seven bytes", std::string("OPAK\0\0\0", 7), noMagic},
      {"wrong magic", pakBytes("{}", "").replace(0, 4, "OPAX"), noMagic},
      {"index longer than the file", pakBytes("{}", "", 100), "длиннее файла"},
      {"index length near 4 GiB", pakBytes("{}", "", 0xFFFFFFFFu), "длиннее файла"},
      {"exactly eight bytes with L = 0", pakBytes("", ""), "не JSON"},
      {"index not JSON", pakBytes("{\"a\":[0,1]", "x"), "не JSON"},
      {"index not UTF-8", pakBytes("{\"\xff\":[0,1]}", "x"), "UTF-8"},
      {"index not an object", pakBytes("[[0,1]]", "x"), "не объект"},
      {"member not a list", pakBytes(R"({"a":[0,1],"b":5})", "x"), "не список: b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    await(game_bundle::initGameAssets(path));
    EXPECT_EQ(game_bundle::gameAssets, engine::BuiltinAssets::instance());
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_EQ(line.rfind("assets.pak не открылся (", 0), 0u) << line;
    EXPECT_NE(line.find(c.errorPart), std::string::npos) << line;
    // Starts one character before the fallback text to check that the bracket closes right there;
    // the size check keeps the subtraction from wrapping.
    EXPECT_TRUE(line.size() > kFallback.size() && line.substr(line.size() - kFallback.size() - 1) == ")" + kFallback)
        << line;
  }
}

TEST_F(GameBundleTest, AValidPackBecomesTheAssetSource) {
  const std::string path = (root / "assets.pak").string();
  // Each index entry is an offset and a length, counted from the start of the data and not of the
  // file: [1,1] in "xyz" is "y".
  std::ofstream(path, std::ios::binary) << pakBytes(R"({"a":[0,1],"b":[1,1],"c":[2,1]})", "xyz");
  await(game_bundle::initGameAssets(path));
  EXPECT_EQ(lines, std::vector<std::string>{"assets.pak открыт: 3 ассетов"});
  auto pak = std::dynamic_pointer_cast<PakBundle>(game_bundle::gameAssets);
  ASSERT_TRUE(pak);
  EXPECT_EQ(pak->path, path);
  EXPECT_EQ(await(game_bundle::gameAssets->loadString("b")), "y");
}

TEST_F(GameBundleTest, AFolderInThePlaceOfThePackDoesNotOpen) {
  const std::string path = (root / "assets.pak").string();
  // The path exists, so this must be reported as a pack that does not open, not as one that is
  // missing.
  stdfs::create_directories(path);
  await(game_bundle::initGameAssets(path));
  EXPECT_EQ(game_bundle::gameAssets, engine::BuiltinAssets::instance());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("assets.pak не открылся (", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace orvanta
