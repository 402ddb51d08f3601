// What stands over the finale's scene: the nickname dialog with its field, the score board with
// its rows or status, and the text button back to the main menu.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/data/score_service.h"
#include "app/screens/finale_image_button.h"
#include "app/widgets/button_behavior.h"
#include "engine/animation.h"
#include "engine/text_input.h"
#include "engine/ui.h"

namespace orvanta::finale_screen {

// The nickname field's text and caret, edited by the engine's text input. It never holds more
// than kMaxChars code points nor a control character: the progress store keeps exactly what the
// field shows.
class TextController {
 public:
  static constexpr int kMaxChars = ScoreService::maxNickLength;

  explicit TextController(std::string_view initial = {});
  const std::string& text() const { return editing_.text(); }
  // The text left of the caret (the caret is at the end after setText and at the start).
  std::string textBeforeCaret() const { return editing_.textBeforeCaret(); }
  // Replaces the text (cut and cleaned as typed text is).
  void setText(std::string_view text);
  // Inserts typed text at the caret; what does not fit is cut.
  void insert(std::string_view typed);
  // Removes the character before the caret.
  void backspace();
  // The caret keys, Delete and Ctrl+V (paste); true when the key is one of them.
  bool handleKey(const engine::KeyEvent& e);
  int length() const;  // in code points
  // Runs after every change of the text.
  std::function<void()> onChanged;

 private:
  void changed(bool didChange);
  engine::TextEditing editing_{static_cast<size_t>(kMaxChars)};
};

struct FocusNode {
  bool hasFocus = false;
};

// The parts of the dialogs that live across frames (pointer targets and animations); the
// screen's state owns them.
struct NickParts {
  NickParts();
  engine::PointerRegion field;
  ImageButton save;
};

struct NickDialog {
  TextController& controller;
  FocusNode& focusNode;
  int score = 0;
  std::function<void()> onSaved;

  static constexpr double kWidth = 704, kHeight = 277;
  static engine::Rect fieldRect() { return {122, 110, 460, 56}; }
  static engine::Rect saveRect() { return {221, 180, 262, 65}; }

  // Draws into the dialog's own units; toWindow maps them to the window.
  void build(engine::Frame& f, const engine::Affine& toWindow, NickParts& parts) const;
};

struct ScoreBoardView {
  const std::optional<ScoreTable>& table;
  bool sending = false;
  const std::optional<std::string>& errorText;
  int score = 0;
  std::function<void()> onRetry;

  static constexpr double kWidth = 629, kHeight = 235;
  // The area below the heading.
  static engine::Rect area() { return {18, 30, kWidth - 36, kHeight - 34}; }
  // Height of one row: smaller when the player's own row follows the ten.
  static double rowHeight(bool extra) { return extra ? 192.0 / 11.0 : 20.1; }

  void build(engine::Frame& f, const engine::Affine& toWindow, engine::PointerRegion& retry) const;
  void rows(engine::Canvas& c, const ScoreTable& t) const;
  static void row(engine::Canvas& c, engine::Rect box, int place, const ScoreEntry* entry);
  void status(engine::Frame& f, const engine::Affine& toWindow, engine::PointerRegion& retry) const;
};

struct FinaleButton {
  std::string label = "В главное меню";
  double fontSize = 22;
  std::function<void()> onTap;
};

class FinaleButtonState : public buttons::ButtonFlags {
 public:
  FinaleButtonState();
  FinaleButtonState(const FinaleButtonState&) = delete;
  FinaleButtonState& operator=(const FinaleButtonState&) = delete;

  // Draws the button with its bottom-right corner at `bottomRight` (window coordinates).
  void build(engine::Frame& f, const FinaleButton& widget, engine::Point bottomRight);
  engine::Rect rect() const { return rect_; }
  double hoverAmount() const { return hover_.value(); }

  engine::PointerRegion region;

 private:
  std::function<void()> onTap_;
  engine::Tween hover_{150'000};
  engine::Rect rect_;
};

// The first `n` code points of valid UTF-8 text.
std::string firstCodePoints(std::string_view text, size_t n);

}  // namespace orvanta::finale_screen
