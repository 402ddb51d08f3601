// The level lint's report of pictures drawn for nothing, over the build's own content: every picture
// the level picture sets draw is used, and a picture no level, catalogue entry or plant asks for
// (a renamed picture's old name, say) is reported by its key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content_manifest.h"
#include "tools/level_lint.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

TEST(LintUnusedPictures, ReportsExactlyThePicturesNothingUses) {
  const fs::path build(ORVANTA_BUILD_DIR);
  const std::string builtin = (build / "data" / "builtin").string();
  // Every level picture set's manifest, as the build lists the sets.
  const fs::path manifests = build / "content" / "manifests";
  std::vector<std::string> drawn;
  for (const std::string& set : content_manifest::read(manifests / "level_sets.txt")) {
    const auto part = content_manifest::read(manifests / (set + ".txt"));
    drawn.insert(drawn.end(), part.begin(), part.end());
  }
  ASSERT_FALSE(drawn.empty());
  EXPECT_TRUE(level_lint::unusedPictures(builtin, drawn).empty());

  std::vector<std::string> more = drawn;
  more.push_back("assets/images/bg_far_primal_old.png");
  more.push_back("assets/images/fern/part9.png");
  const auto found = level_lint::unusedPictures(builtin, more);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].item, "assets/images/bg_far_primal_old.png");
  EXPECT_EQ(found[1].item, "assets/images/fern/part9.png");
}

}  // namespace
}  // namespace orvanta
