#include "tools/level_text.h"

#include <fstream>
#include <sstream>

namespace orvanta::level_text {

ParseError::ParseError(const std::string& file, int line, const std::string& problem)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + problem), line_(line) {}

namespace {

std::string_view trim(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// "key: value" with a Latin key; Russian text never starts that way, so prose with a colon stays prose.
bool splitKey(std::string_view line, std::string& key, std::string& value) {
  size_t i = 0;
  while (i < line.size() && ((line[i] >= 'a' && line[i] <= 'z') || (line[i] >= 'A' && line[i] <= 'Z') || line[i] == '_'))
    ++i;
  if (i == 0 || i >= line.size() || line[i] != ':') return false;
  key = std::string(line.substr(0, i));
  value = std::string(trim(line.substr(i + 1)));
  return true;
}

class Parser {
 public:
  Parser(std::string_view src, const std::string& file) : src_(src), file_(file) {}

  LevelText run() {
    size_t pos = 0;
    while (pos <= src_.size()) {
      size_t end = src_.find('\n', pos);
      if (end == std::string_view::npos) end = src_.size();
      ++lineNo_;
      line(trim(src_.substr(pos, end - pos)));
      pos = end + 1;
    }
    finishSection();
    if (!haveTitle_) fail(1, "the level has no \"title:\" line");
    return std::move(out_);
  }

 private:
  enum class Section { header, scroll, question };

  [[noreturn]] void fail(int line, const std::string& problem) const { throw ParseError(file_, line, problem); }
  [[noreturn]] void fail(const std::string& problem) const { fail(lineNo_, problem); }

  void line(std::string_view l) {
    if (!l.empty() && l[0] == '#') return;
    if (l.substr(0, 2) == "==") {
      finishSection();
      std::string_view name = trim(l.substr(2));
      if (name == "scroll") {
        section_ = Section::scroll;
        out_.scrolls.push_back(Scroll{});
        out_.scrolls.back().line = lineNo_;
        scrollHasTitle_ = false;
        paragraphs_.clear();
        current_.clear();
      } else if (name == "question") {
        section_ = Section::question;
        out_.questions.push_back(Question{});
        out_.questions.back().line = lineNo_;
        plusCount_ = 0;
        questionLines_.clear();
      } else {
        fail("unknown section \"== " + std::string(name) + "\" (expected \"== scroll\" or \"== question\")");
      }
      return;
    }
    switch (section_) {
      case Section::header: return headerLine(l);
      case Section::scroll: return scrollLine(l);
      case Section::question: return questionLine(l);
    }
  }

  void headerLine(std::string_view l) {
    if (l.empty()) return;
    std::string key, value;
    if (!splitKey(l, key, value)) fail("text before the first \"== scroll\" or \"== question\" line");
    if (key == "title") {
      if (haveTitle_) fail("a second \"title:\" line");
      if (value.empty()) fail("empty title");
      out_.title = value;
      haveTitle_ = true;
    } else if (key == "paragraph") {
      if (out_.paragraph) fail("a second \"paragraph:\" line");
      out_.paragraph = value;
    } else {
      fail("unknown key \"" + key + ":\" (the level takes \"title:\" and \"paragraph:\")");
    }
  }

  void scrollLine(std::string_view l) {
    Scroll& s = out_.scrolls.back();
    std::string key, value;
    if (splitKey(l, key, value)) {
      if (!paragraphs_.empty() || !current_.empty()) fail("\"" + key + ":\" after the scroll's text has begun");
      if (key == "title") {
        if (scrollHasTitle_) fail("a second \"title:\" line in this scroll");
        if (value.empty()) fail("empty scroll title");
        s.title = value;
        scrollHasTitle_ = true;
      } else if (key == "image") {
        if (!s.image.empty()) fail("a second \"image:\" line in this scroll");
        if (value.empty()) fail("empty image");
        s.image = value;
      } else {
        fail("unknown key \"" + key + ":\" (a scroll takes \"title:\" and \"image:\")");
      }
      return;
    }
    if (l.empty()) {
      if (!current_.empty()) paragraphs_.push_back(std::move(current_));
      current_.clear();
      return;
    }
    if (!current_.empty()) current_ += ' ';
    current_ += l;
  }

  void questionLine(std::string_view l) {
    Question& q = out_.questions.back();
    if (l.empty()) return;
    if (l[0] == '+' || l[0] == '-') {
      std::string option(trim(l.substr(1)));
      if (option.empty()) fail("empty option");
      if (questionLines_.empty()) fail("an option before the question's text");
      if (l[0] == '+') {
        if (++plusCount_ > 1) fail("a second correct option \"+\" (exactly one is correct)");
        q.correct = int(q.options.size());
      }
      q.options.push_back(std::move(option));
      return;
    }
    if (!q.options.empty()) fail("question text after its options (options start with \"+\" or \"-\")");
    std::string key, value;
    if (splitKey(l, key, value)) fail("unknown key \"" + key + ":\" (a question takes no keys)");
    if (!questionLines_.empty()) questionLines_ += ' ';
    questionLines_ += l;
  }

  void finishSection() {
    if (section_ == Section::scroll) {
      Scroll& s = out_.scrolls.back();
      if (!current_.empty()) paragraphs_.push_back(std::move(current_));
      current_.clear();
      if (!scrollHasTitle_) fail(s.line, "scroll " + std::to_string(out_.scrolls.size()) + " has no \"title:\"");
      if (paragraphs_.empty()) fail(s.line, "scroll " + std::to_string(out_.scrolls.size()) + " is empty");
      for (size_t i = 0; i < paragraphs_.size(); ++i) s.text += (i ? "\n" : "") + paragraphs_[i];
      paragraphs_.clear();
    } else if (section_ == Section::question) {
      Question& q = out_.questions.back();
      q.text = questionLines_;
      if (q.text.empty()) fail(q.line, "question without text");
      if (q.options.size() < 2) fail(q.line, "question \"" + q.text + "\" has fewer than 2 options");
      if (plusCount_ != 1) fail(q.line, "question \"" + q.text + "\" has no correct option \"+\"");
    }
  }

  std::string_view src_;
  std::string file_;
  int lineNo_ = 0;
  Section section_ = Section::header;
  LevelText out_;
  bool haveTitle_ = false;
  bool scrollHasTitle_ = false;
  std::vector<std::string> paragraphs_;
  std::string current_;
  std::string questionLines_;
  int plusCount_ = 0;
};

}  // namespace

LevelText parse(std::string_view source, const std::string& file) { return Parser(source, file).run(); }

LevelText parseFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ParseError(path.string(), 0, "cannot read the file");
  std::ostringstream s;
  s << in.rdbuf();
  return parse(s.str(), path.string());
}

std::string levelId(const std::string& folderName) {
  const std::string prefix = "level";
  if (folderName.size() > prefix.size() && folderName.compare(0, prefix.size(), prefix) == 0)
    return folderName.substr(prefix.size());
  return folderName;
}

std::string voicePath(const std::string& folderName, size_t k) {
  return "sounds/scrolls/l" + levelId(folderName) + "_s" + std::to_string(k) + ".mp3";
}

std::string withoutStressMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\xCC' && i + 1 < text.size() && text[i + 1] == '\x81') {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace orvanta::level_text
