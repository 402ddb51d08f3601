// The picture generators' manifests: each run lists exactly the files it wrote below the built-in
// folder and removes the files of its previous run it did not write again; a run that writes
// outside the folder, writes one file twice or writes nothing fails. The pack takes exactly the
// files the lists name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/content_manifest.h"
#include "tools/draw_kit.h"
#include "tools/pak_writer.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using content_gen::Surface;

class ManifestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orvanta-manifest-XXXXXX";
    root = mkdtemp(tmpl);
    builtin = root / "builtin";
    manifest = root / "manifests" / "set.txt";
  }
  void TearDown() override { fs::remove_all(root); }

  // Runs a generator's drawing as generatorMain does (without the fonts), drawing a small picture
  // at each of the paths given; 0 when it succeeds, 1 when it fails.
  int run(const std::vector<std::string>& paths) {
    try {
      content_gen::drawRecorded(builtin.string(), manifest.string(), [&](const std::string& folder) {
        for (const auto& p : paths) {
          Surface s(4, 4);
          s.save(p.front() == '/' ? p : folder + "/" + p);
        }
      });
      return 0;
    } catch (const std::exception&) {
      return 1;
    }
  }
  void put(const std::string& key, const std::string& bytes = "x") {
    fs::create_directories((builtin / key).parent_path());
    std::ofstream(builtin / key, std::ios::binary) << bytes;
  }
  fs::path root, builtin, manifest;
};

TEST(ManifestKeys, OnlyPathsThatStayBelowTheFolder) {
  const struct {
    const char* key;
    bool safe;
  } cases[] = {
      {"assets/images/a.png", true}, {"a", true},          {"", false},         {"/etc/passwd", false},
      {"../a", false},               {"a/../../b", false}, {"a//b", false},     {"a/./b", false},
      {"a\\b", false},               {"a/", false},        {"..", false},       {"a/..b", true},
  };
  for (const auto& c : cases) EXPECT_EQ(content_manifest::safeKey(c.key), c.safe) << c.key;
}

TEST_F(ManifestTest, ListsWhatItWroteAndRemovesWhatItNoLongerWrites) {
  put("assets/images/other.png");  // another step's file: never touched
  ASSERT_EQ(run({"assets/images/b.png", "assets/images/a.png", "assets/images/rig/part1.png"}), 0);
  EXPECT_EQ(content_manifest::read(manifest),
            (std::vector<std::string>{"assets/images/a.png", "assets/images/b.png", "assets/images/rig/part1.png"}));

  // "b" renamed to "c": the old file goes, the other step's file stays.
  ASSERT_EQ(run({"assets/images/a.png", "assets/images/c.png"}), 0);
  EXPECT_EQ(content_manifest::read(manifest), (std::vector<std::string>{"assets/images/a.png", "assets/images/c.png"}));
  EXPECT_TRUE(fs::exists(builtin / "assets/images/a.png"));
  EXPECT_FALSE(fs::exists(builtin / "assets/images/b.png"));
  EXPECT_FALSE(fs::exists(builtin / "assets/images/rig/part1.png"));
  EXPECT_TRUE(fs::exists(builtin / "assets/images/other.png"));
  // No temporary file is left beside the pictures.
  for (const auto& e : fs::recursive_directory_iterator(builtin))
    EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(ManifestTest, AFailedRunKeepsThePreviousManifest) {
  ASSERT_EQ(run({"assets/images/a.png"}), 0);
  const struct {
    const char* what;
    std::vector<std::string> paths;
  } failures[] = {
      {"outside the folder", {"assets/images/a.png", (root / "elsewhere.png").string()}},
      {"one file twice", {"assets/images/a.png", "assets/images/a.png"}},
      {"nothing", {}},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.what);
    EXPECT_EQ(run(f.paths), 1);
    EXPECT_EQ(content_manifest::read(manifest), (std::vector<std::string>{"assets/images/a.png"}));
    EXPECT_TRUE(fs::exists(builtin / "assets/images/a.png"));
  }
}

TEST_F(ManifestTest, AManifestNamingAPathOutsideIsRefusedAndNothingIsRemoved) {
  put("keep.png");
  fs::create_directories(manifest.parent_path());
  std::ofstream(manifest) << "../builtin/keep.png\n";
  EXPECT_EQ(run({"assets/images/a.png"}), 1);
  EXPECT_TRUE(fs::exists(builtin / "keep.png"));
  EXPECT_THROW(pak_tool::listedFiles(builtin, {manifest}), std::runtime_error);
}

TEST_F(ManifestTest, ThePackTakesExactlyTheListedFiles) {
  ASSERT_EQ(run({"assets/images/a.png", "assets/images/b.png"}), 0);
  put("assets/levels/level1.json", "{}");
  put("assets/images/stale.png");  // left by an older build: listed by nothing
  const fs::path declared = root / "declared.txt";
  std::ofstream(declared) << "assets/levels/level1.json\n";
  const auto entries = pak_tool::listedFiles(builtin, {declared, manifest});
  std::vector<std::string> keys;
  for (const auto& e : entries) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"assets/images/a.png", "assets/images/b.png", "assets/levels/level1.json"}));
  EXPECT_EQ(pak_tool::writePakOf(entries, root / "assets.pak"), 3u);

  // Two steps claiming one file, or a listed file that is gone, fail the pack.
  const fs::path other = root / "other.txt";
  std::ofstream(other) << "assets/images/a.png\n";
  EXPECT_THROW(pak_tool::listedFiles(builtin, {manifest, other}), std::runtime_error);
  fs::remove(builtin / "assets/images/b.png");
  EXPECT_THROW(pak_tool::listedFiles(builtin, {manifest}), std::runtime_error);
}

}  // namespace
}  // namespace orvanta
