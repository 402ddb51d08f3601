// The objects catalogue joined from its parts: groups in the order they first appear, entries in
// the parts' order; an id given twice or a group that is not a list fails and writes nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvanta {
namespace {

namespace fs = std::filesystem;

class MergeCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orvanta-catalog-XXXXXX";
    root = mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(root); }
  int merge(const std::vector<std::string>& parts) {
    std::string cmd = std::string(ORVANTA_MERGE_CATALOG) + " '" + (root / "out.json").string() + "'";
    for (size_t i = 0; i < parts.size(); ++i) {
      const fs::path p = root / ("part" + std::to_string(i) + ".json");
      std::ofstream(p) << parts[i];
      cmd += " '" + p.string() + "'";
    }
    return std::system((cmd + " 2>/dev/null").c_str());
  }
  fs::path root;
};

TEST_F(MergeCatalogTest, PartsJoinInOrder) {
  ASSERT_EQ(merge({R"({"players": [{"id": "p1"}], "enemies": [{"id": "e1"}]})",
                   R"({"enemies": [{"id": "e2"}], "trees": [{"id": "t1"}]})"}),
            0);
  std::ifstream in(root / "out.json");
  const auto out = nlohmann::ordered_json::parse(in);
  EXPECT_EQ(out.dump(), R"({"players":[{"id":"p1"}],"enemies":[{"id":"e1"},{"id":"e2"}],"trees":[{"id":"t1"}]})");
}

TEST_F(MergeCatalogTest, FaultsFailAndWriteNothing) {
  const struct {
    const char* what;
    std::vector<std::string> parts;
  } cases[] = {
      {"an id twice", {R"({"enemies": [{"id": "e1"}]})", R"({"bosses": [{"id": "e1"}]})"}},
      {"a group that is no list", {R"({"enemies": []})", R"({"trees": {"id": "t1"}})"}},
      {"no object", {R"({"enemies": []})", "[]"}},
      {"not JSON", {R"({"enemies": []})", "{"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(merge(c.parts), 0);
    EXPECT_FALSE(fs::exists(root / "out.json"));
  }
}

}  // namespace
}  // namespace orvanta
