// The lint of the readings: homographs without a stress mark and what the normaliser cannot say,
// each named with its level, line and word.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tools/level_lint.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path root;
  Folder() {
    char tmpl[] = "/tmp/readings_lint_XXXXXX";
    root = mkdtemp(tmpl);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void write(const fs::path& rel, const std::string& text) const {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  std::string lint() const {
    std::string out;
    for (const auto& f : level_lint::lintReadings((root / "levels").string(), (root / "pron.txt").string(),
                                                  (root / "homographs.txt").string()))
      out += level_lint::describe(f) + "\n";
    return out;
  }
};

TEST(ReadingsLint, FindsUnmarkedHomographsAndWhatCannotBeSaid) {
  struct Case {
    const char* text;  // one scroll's body, on line 4 of the source
    const char* finding;  // a part of the one finding expected; nullptr: none
  };
  const Case cases[] = {
      {"Люди жили до\u0301ма и строили дома\u0301.", nullptr},
      {"Люди жили дома.", "level1 text.txt:4: \"дома\" is read two ways: до\u0301ма (у себя), дома\u0301 (здания)"},
      {"Кое-где стояли Дома-то.", "level1 text.txt:4: \"Дома\" is read two ways"},
      {"Это было в Х веке.", "level1 text.txt:4: the reading cannot say this right"},
      {"Это было в X веке.", nullptr},
      {"Так началось V в. до н. э.", "level1 text.txt:4: the reading cannot say this right: cannot tell the case"},
      {"Слово Homo.", "level1 text.txt:4: the reading cannot say this right: cannot speak the Latin word \"Homo\""},
      {"Ду\u0301\u0301ша.", "level1 text.txt:4: the reading cannot say this right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Folder f;
    f.write("pron.txt", "# none\n");
    f.write("homographs.txt", "дома: до\u0301ма (у себя), дома\u0301 (здания)\n");
    f.write("levels/level1/text.txt", std::string("title: Т\n== scroll\ntitle: Жилища\n") + c.text + "\n");
    const std::string out = f.lint();
    if (!c.finding) {
      EXPECT_EQ(out, "");
    } else {
      EXPECT_NE(out.find(c.finding), std::string::npos) << out;
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
  }
}

TEST(ReadingsLint, TheTitleIsReadAndMissingListsAreFaults) {
  Folder f;
  f.write("pron.txt", "");
  f.write("homographs.txt", "руки\n");
  f.write("levels/level2/text.txt", "title: Т\n== scroll\ntitle: Руки\nТекст.\n");
  EXPECT_NE(f.lint().find("level2 text.txt:3: \"Руки\""), std::string::npos) << f.lint();
  fs::remove(f.root / "homographs.txt");
  EXPECT_NE(f.lint().find("cannot be read"), std::string::npos) << f.lint();
}

}  // namespace
}  // namespace orvanta
