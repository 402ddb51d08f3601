// Each scroll reading's lexicon holds only the pronunciation lines its own words use, and is
// rewritten only when one of those changes, so a new line re-records only the readings that use it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orvanta {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class ReadingLexiconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orvanta-lexicon-XXXXXX";
    root = mkdtemp(tmpl);
    std::ofstream(root / "l1_s1.txt") << "Мамонты жили в Сибири.\n";
    std::ofstream(root / "l1_s2.txt") << "Люди охотились на оленей.\n";
  }
  void TearDown() override { fs::remove_all(root); }
  int lexicons(const std::string& list) {
    std::ofstream(root / "list.txt") << list;
    const std::string cmd = std::string(ORVANTA_SPEAK_SCROLLS) + " lexicons '" + (root / "list.txt").string() +
                            "' '" + root.string() + "' l1_s1 l1_s2";
    return std::system(cmd.c_str());
  }
  fs::path root;
};

TEST_F(ReadingLexiconTest, EachReadingTakesOnlyTheLinesItsWordsUse) {
  ASSERT_EQ(lexicons("Сибири = Сиби+ри\nмамонты = ма+монты\n"), 0);
  const std::string first = readAll(root / "l1_s1.scm");
  EXPECT_NE(first.find("\"сибири\""), std::string::npos);  // the capital of the text matches too
  EXPECT_NE(first.find("\"мамонты\""), std::string::npos);
  EXPECT_EQ(readAll(root / "l1_s2.scm").find("lex.add.entry"), std::string::npos);

  // A line for a word only the second reading says: the first reading's lexicon is not touched.
  const auto before = fs::last_write_time(root / "l1_s1.scm");
  const std::string secondBefore = readAll(root / "l1_s2.scm");
  ASSERT_EQ(lexicons("Сибири = Сиби+ри\nмамонты = ма+монты\nоленей = оле+ней\n"), 0);
  EXPECT_EQ(fs::last_write_time(root / "l1_s1.scm"), before);
  EXPECT_EQ(readAll(root / "l1_s1.scm"), first);
  EXPECT_NE(readAll(root / "l1_s2.scm"), secondBefore);
  EXPECT_NE(readAll(root / "l1_s2.scm").find("\"оленей\""), std::string::npos);
}

}  // namespace
}  // namespace orvanta
