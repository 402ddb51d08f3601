// Rules about our own sources that the compiler cannot enforce.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> sources() {
  std::vector<fs::path> out;
  for (const char* dir : {"app", "engine", "host", "tools", "tests"}) {
    fs::path root = fs::path(ORVANTA_SOURCE_DIR) / dir;
    if (!fs::exists(root)) continue;
    for (auto& e : fs::recursive_directory_iterator(root)) {
      auto ext = e.path().extension();
      if (ext == ".cpp" || ext == ".h" || ext == ".cc") out.push_back(e.path());
    }
  }
  return out;
}

// Comments blanked out (line breaks kept), so prose about co_await never matches.
std::string withoutComments(std::string s) {
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] == '"') {  // skip string literals
      for (++i; i < s.size() && s[i] != '"' && s[i] != '\n'; ++i)
        if (s[i] == '\\') ++i;
    } else if (s[i] == '/' && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') s[i++] = ' ';
    } else if (s[i] == '/' && s[i + 1] == '*') {
      for (; i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/'); ++i)
        if (s[i] != '\n') s[i] = ' ';
      if (i + 1 < s.size()) s[i] = s[i + 1] = ' ';
    }
  }
  return s;
}

// g++ 12 destroys a lambda that is written inside a co_await expression twice (a double free once
// it captures anything with a destructor). Name the lambda first, then await.
TEST(SourceRules, NoLambdaInsideACoAwaitExpression) {
  const std::regex lambdaInAwait(R"(co_await[^;]*\[[^\]\[]*\]\s*(\([^)]*\)\s*)?(mutable\s*)?(->\s*[\w:<>]+\s*)?\{)");
  std::vector<std::string> hits;
  for (auto& p : sources()) {
    if (p.filename() == "source_rules_test.cpp") continue;
    std::ifstream in(p);
    std::string text = withoutComments(std::string((std::istreambuf_iterator<char>(in)), {}));
    for (auto it = std::sregex_iterator(text.begin(), text.end(), lambdaInAwait); it != std::sregex_iterator(); ++it) {
      size_t line = 1 + std::count(text.begin(), text.begin() + it->position(), '\n');
      hits.push_back(p.string() + ":" + std::to_string(line));
    }
  }
  EXPECT_TRUE(hits.empty()) << [&] {
    std::string s;
    for (auto& h : hits) s += h + "\n";
    return s;
  }();
}

}  // namespace
