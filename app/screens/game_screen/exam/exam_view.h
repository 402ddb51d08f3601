// The exam dialog's small elements: numbered answer rows and the result's chevron button, each
// with its hover and press flags, and the scroll of the question list.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/button_behavior.h"
#include "engine/animation.h"
#include "engine/geometry.h"
#include "engine/ui.h"

namespace orvanta {

namespace game_screen {

// "ошибку", "ошибки" or "ошибок": the Russian plural that goes with the count.
std::string examErrorWord(int count);

// The pressed look shifts an element this far right and down, over this time.
inline constexpr double kExamPressShift = 3;
inline constexpr int64_t kExamPressMicros = 80'000;

struct ExamAnswerRow {
  int index = 0;  // row position, 0-based
  std::string text;
  engine::Color color;
  double glow = 0;
  bool enabled = true;
  std::function<void()> onTap;
  engine::Color glowColor;
};

struct ExamAnswerRowState : buttons::ButtonFlags {
  engine::PointerRegion region;
  engine::Tween shift{kExamPressMicros};
  engine::Rect placed;  // window rectangle of the last build
  engine::Point downAt;
  bool dragged = false;
};

struct ExamShevronButton {
  std::string label;
  std::function<void()> onTap;
  std::optional<engine::Color> color, hoverColor;
};

struct ExamShevronButtonState : buttons::ButtonFlags {
  engine::PointerRegion region;
  engine::Tween shift{kExamPressMicros};
  engine::Rect placed;  // window rectangle of the last build
};

}  // namespace game_screen

// What the dialog keeps between builds. Rows are kept by position; a question with more options
// than the last one adds rows.
struct ExamView {
  std::vector<std::unique_ptr<game_screen::ExamAnswerRowState>> rows;
  game_screen::ExamShevronButtonState button;
  engine::PointerRegion list;  // drag and wheel scrolling of the question view
  engine::PictureElement skin;
  double scrollOffset = 0, maxScroll = 0;
  double unit = 1;       // window pixels per design unit of the last build
  engine::Point origin;  // window position of the writing area's top-left in the last build
  // The question the scroll belongs to: a new question starts at the top.
  int scrolledQuestion = -1;
};

}  // namespace orvanta
