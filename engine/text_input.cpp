#include "engine/text_input.h"

#include <SDL.h>

#include "engine/assets.h"

namespace orvanta::engine {

namespace {

std::function<std::optional<std::string>()>& clipboardReader() {
  static std::function<std::optional<std::string>()> reader;
  return reader;
}

char32_t valueOf(const std::string& ch) {
  const auto b = static_cast<unsigned char>(ch[0]);
  char32_t cp = ch.size() == 1 ? b : ch.size() == 2 ? (b & 0x1F) : ch.size() == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < ch.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(ch[k]) & 0x3F);
  return cp;
}

}  // namespace

// The code points of text, each as its bytes; malformed bytes read as the replacement character.
std::vector<std::string> codePoints(std::string_view text) {
  const std::string valid = decodeUtf8Lenient(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::vector<std::string> out;
  for (size_t i = 0; i < valid.size();) {
    const auto b = static_cast<unsigned char>(valid[i]);
    const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    out.push_back(valid.substr(i, len));
    i += len;
  }
  return out;
}

bool isRefusedInLine(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

bool isCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) ||
         (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200C || c == 0x200D;
}

TextEditing::TextEditing(size_t maxChars) : max_(maxChars) {}

std::string TextEditing::textBeforeCaret() const {
  std::string out;
  for (size_t i = 0; i < caret_; ++i) out += chars_[i];
  return out;
}

void TextEditing::rebuild() {
  text_.clear();
  for (const std::string& ch : chars_) text_ += ch;
}

bool TextEditing::setText(std::string_view text) {
  const std::string before = text_;
  chars_.clear();
  caret_ = 0;
  insert(text);
  return text_ != before;
}

bool TextEditing::insert(std::string_view typed) {
  std::vector<std::string> added;
  for (std::string& ch : codePoints(typed)) {
    if (chars_.size() + added.size() >= max_) break;
    if (isRefusedInLine(valueOf(ch))) continue;
    added.push_back(std::move(ch));
  }
  if (added.empty()) return false;
  chars_.insert(chars_.begin() + std::ptrdiff_t(caret_), added.begin(), added.end());
  caret_ += added.size();
  rebuild();
  return true;
}

bool TextEditing::backspace() {
  if (caret_ == 0) return false;
  chars_.erase(chars_.begin() + std::ptrdiff_t(--caret_));
  rebuild();
  return true;
}

bool TextEditing::deleteForward() {
  if (caret_ >= chars_.size()) return false;
  size_t end = caret_ + 1;
  while (end < chars_.size() && isCombiningMark(valueOf(chars_[end]))) ++end;
  chars_.erase(chars_.begin() + std::ptrdiff_t(caret_), chars_.begin() + std::ptrdiff_t(end));
  rebuild();
  return true;
}

bool TextEditing::paste() {
  const std::optional<std::string> pasted = clipboardText();
  return pasted && insert(*pasted);
}

void TextEditing::moveLeft() {
  if (caret_ == 0) return;
  --caret_;
  while (caret_ > 0 && isCombiningMark(valueOf(chars_[caret_]))) --caret_;
}

void TextEditing::moveRight() {
  if (caret_ >= chars_.size()) return;
  ++caret_;
  while (caret_ < chars_.size() && isCombiningMark(valueOf(chars_[caret_]))) ++caret_;
}

bool TextEditing::handleKey(const KeyEvent& e, bool* changed) {
  bool c = false;
  bool handled = true;
  if (!e.isDown()) {
    handled = false;
  } else {
    switch (e.key) {
      case LogicalKey::arrowLeft: moveLeft(); break;
      case LogicalKey::arrowRight: moveRight(); break;
      case LogicalKey::home: moveHome(); break;
      case LogicalKey::end: moveEnd(); break;
      case LogicalKey::backspace: c = backspace(); break;
      case LogicalKey::del: c = deleteForward(); break;
      case LogicalKey::keyV:
        if (e.control && !e.alt) c = paste();
        else handled = false;
        break;
      default: handled = false; break;
    }
  }
  if (changed) *changed = c;
  return handled;
}

std::optional<std::string> clipboardText() {
  if (clipboardReader()) return clipboardReader()();
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return std::nullopt;
  char* raw = SDL_GetClipboardText();
  if (!raw) return std::nullopt;
  std::string text(raw);
  SDL_free(raw);
  if (text.empty()) return std::nullopt;
  return decodeUtf8Lenient(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void setClipboardReaderForTests(std::function<std::optional<std::string>()> reader) {
  clipboardReader() = std::move(reader);
}

}  // namespace orvanta::engine
