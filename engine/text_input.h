// The editing of a one-line text field from the keyboard: a caret between characters, typing,
// Backspace and Delete, the caret keys and pasting from the system clipboard.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui.h"

namespace orvanta::engine {

// The code points of text, each as its bytes; malformed bytes read as the replacement character.
std::vector<std::string> codePoints(std::string_view text);

// Control characters, line breaks and the direction overrides: what a one-line text never holds.
bool isRefusedInLine(char32_t c);
// A mark that joins the character before it (combining diacritics, joiners, variation selectors):
// the caret never stops between it and that character.
bool isCombiningMark(char32_t c);

// The text of a field and its caret. The text never holds more than the limit in code points nor
// a refused character; whatever is typed or pasted is cleaned and cut to fit as it arrives.
class TextEditing {
 public:
  explicit TextEditing(size_t maxChars);

  const std::string& text() const { return text_; }
  size_t length() const { return chars_.size(); }  // code points
  size_t caret() const { return caret_; }          // code points before the caret
  std::string textBeforeCaret() const;
  size_t maxChars() const { return max_; }

  // Each returns whether the text changed.
  bool setText(std::string_view text);  // the caret goes to the end
  bool insert(std::string_view typed);  // at the caret, which moves past what was inserted
  bool backspace();                     // the code point before the caret
  bool deleteForward();                 // the character after the caret with its marks
  bool paste();                         // the clipboard's text, as typed

  void moveLeft();
  void moveRight();
  void moveHome() { caret_ = 0; }
  void moveEnd() { caret_ = chars_.size(); }

  // An editing key (←, →, Home, End, Backspace, Delete, Ctrl+V) applied: true when the key is one
  // of them, changed or not; `changed` tells whether the text changed.
  bool handleKey(const KeyEvent& e, bool* changed = nullptr);

 private:
  void rebuild();
  size_t max_;
  std::vector<std::string> chars_;  // one code point's bytes each
  std::string text_;
  size_t caret_ = 0;
};

// The system clipboard's text (valid UTF-8); none when it is empty or cannot be read.
std::optional<std::string> clipboardText();
// Tests: the clipboard's text comes from here instead (nullptr: the system's again).
void setClipboardReaderForTests(std::function<std::optional<std::string>()> reader);

}  // namespace orvanta::engine
