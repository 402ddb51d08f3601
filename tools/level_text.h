// The hand-written text source of a level (content/levels/<name>/text.txt): title, paragraph,
// scrolls and exam questions. One parser for every reader (the level generator, the voice tool,
// the lint), so they can never disagree on what a source says.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::level_text {

struct Scroll {
  std::string title;
  std::string image;  // empty when the source names none
  std::string text;   // paragraphs joined with "\n"
  int line = 0;       // of its "== scroll" line
};

struct Question {
  std::string text;
  std::vector<std::string> options;
  int correct = 0;
  int line = 0;  // of its "== question" line
};

struct LevelText {
  std::string title;
  std::optional<std::string> paragraph;
  std::vector<Scroll> scrolls;
  std::vector<Question> questions;
};

// what() reads "<file>:<line>: <problem>".
class ParseError : public std::runtime_error {
 public:
  ParseError(const std::string& file, int line, const std::string& problem);
  int line() const { return line_; }

 private:
  int line_;
};

// `file` names the source in error messages only.
LevelText parse(std::string_view source, const std::string& file);
// Throws ParseError (line 0) when the file cannot be read.
LevelText parseFile(const std::filesystem::path& path);

// The text as shown to the player: without the stress marks (U+0301) the sources may carry for
// the readings.
std::string withoutStressMarks(std::string_view text);

// A level's number as used in scroll ids and voice names: "level12" -> "12", "level27a" -> "27a";
// any other folder name is its own id.
std::string levelId(const std::string& folderName);
// "sounds/scrolls/l<id>_s<k>.mp3", k counted from 1.
std::string voicePath(const std::string& folderName, size_t k);

}  // namespace orvanta::level_text
