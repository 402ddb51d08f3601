// The exam: shuffled options, the first answer locking the question, errors, grading and the
// stored score, closing the result, and the dialog's numbered rows, taps and feedback.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/level_progress.h"
#include "app/screens/game_screen/exam/exam_view.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "tests/support/fixtures.h"
#include "tests/support/navigator_root.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/ui_fixture.h"

namespace orvanta {
namespace {

using engine::Color;
using engine::RecordedOp;
using State = GameEngineState;

// Exercises the exam first on the bare game state, under a simulated clock, and then as a drawn
// dialog whose recorded text, images and taps are checked. openExam puts a state at its first
// question; from there examPickAnswer records a choice, and 1200 ms later the exam moves to the
// next question or to its result. Grading writes to the global LevelProgress::scores, so both
// fixtures copy it, clear it and put it back. The questions here have three, two and four options
// with right answers 0, 1 and 2, and many expected values below depend on those counts.
std::vector<ExamQuestion> threeQuestions() {
  return {{"Чем добывали огонь?", {"Трением палок", "Магнитом", "Линзой"}, 0},
          {"На кого охотились?", {"На жирафа", "На мамонта"}, 1},
          {"Где рисовали?", {"На бумаге", "На холсте", "На стенах пещер", "На стекле"}, 2}};
}

// Opens the exam as the simulation does.
void openExam(State& g) {
  g.examOpen = true;
  g.examErrors = 0;
  g.examFinished = false;
  g.examSelectedOption.reset();
  g.examQuestionIndex = 0;
  // Questions stay in their written order: position i holds question i. The tests can then name
  // the question on show, while the options are still shuffled. The questions must be set before
  // this call, since the loop and the option order are both built from them.
  g.examQuestionOrder.resize(g.questions.size());
  for (size_t i = 0; i < g.questions.size(); ++i) g.examQuestionOrder[i] = static_cast<int>(i);
  g.examOptionOrder = g.buildExamOptionOrder(0);
}

// examQuestionIndex is a position in examQuestionOrder, not a question number, hence the double
// lookup. Neither step is bounds-checked, so use this while a question is open and the order has
// been filled.
const ExamQuestion& current(const State& g) {
  return g.questions[static_cast<size_t>(g.examQuestionOrder[static_cast<size_t>(g.examQuestionIndex)])];
}

class ExamFlowTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    kept = LevelProgress::scores;
    LevelProgress::scores.clear();
  }
  void TearDown() override {
    LevelProgress::scores = kept;
    LoopTest::TearDown();
  }
  // Level 3 is the key the grading tests look up in the stored scores. Passing a levelFile makes
  // it a side level, whose pass leaves the stored score alone.
  std::unique_ptr<State> make(int level = 3, std::optional<std::string> levelFile = std::nullopt) {
    auto g = std::make_unique<State>(GameEngine{LevelInfo{level, "Проба"}, std::move(levelFile), 0});
    testing::useDesignScale(*g, 500);
    g->questions = threeQuestions();
    return g;
  }
  // Answers the current question right or wrong and waits out the lock.
  void answer(State& g, bool right) {
    const ExamQuestion& q = current(g);
    // examPickAnswer takes the option's own index, not the row it is shown in, so the shuffle does
    // not matter here. The wrong choice is the next index with wrap-around: for the second
    // question, correct is 1 of 2, so (1 + 1) % 2 picks 0. This needs at least two options, or the
    // wrong answer would equal the right one.
    const int option = right ? q.correct : (q.correct + 1) % static_cast<int>(q.options.size());
    g.examPickAnswer(option);
    // Without the full wait the question would still be locked and the next answer would be
    // dropped.
    advanceMs(1200);
  }
  testing::TempHome home;
  std::vector<std::pair<int, int>> kept;
};

TEST_F(ExamFlowTest, OptionOrderIsAFreshUniformPermutation) {
  auto g = make();
  openExam(*g);
  std::set<std::vector<int>> seen;
  // Three options have 3! = 6 orders. With uniform draws, the chance that one of them is missing
  // after 300 tries is about 6 × (5/6)^300, near 1e-23, so the count of six below does not make
  // the test flaky.
  for (int i = 0; i < 300; ++i) {
    std::vector<int> order = g->buildExamOptionOrder(0);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Comparing a sorted copy catches a repeated or a missing index in one check, whatever the
    // order drawn.
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2}));
    seen.insert(order);
  }
  EXPECT_EQ(seen.size(), 6u);  // every order of three options turns up
  EXPECT_EQ(g->buildExamOptionOrder(2).size(), 4u);
  // Valid question numbers are 0 to 2; one past the end and a negative number both give an empty
  // order instead of an out-of-range read.
  EXPECT_TRUE(g->buildExamOptionOrder(3).empty());
  EXPECT_TRUE(g->buildExamOptionOrder(-1).empty());
}

TEST_F(ExamFlowTest, FirstAnswerLocksTheQuestionUntilTheNextOneShows) {
  auto g = make();
  openExam(*g);
  const int right = current(*g).correct;
  g->examPickAnswer(right);
  g->examPickAnswer((right + 1) % 3);  // a second choice during the lock does not count
  EXPECT_EQ(g->examSelectedOption, right);
  // Stops one millisecond short of the lock's end, so that this step and the next pin its length
  // at exactly 1200 ms.
  advanceMs(1199);
  EXPECT_EQ(g->examQuestionIndex, 0);
  advanceMs(1);
  EXPECT_EQ(g->examQuestionIndex, 1);
  EXPECT_FALSE(g->examSelectedOption);
  EXPECT_EQ(g->examErrors, 0);
  // The order must be rebuilt for the new question. If the first question's three indices were
  // kept, index 2 would point past this question's two options.
  std::vector<int> sorted = g->examOptionOrder;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1}));  // the second question's own options
  EXPECT_FALSE(g->examFinished);
}

TEST_F(ExamFlowTest, GradeAndStoredScoreFollowTheErrors) {
  struct Case {
    std::vector<bool> answers;
    int score;
    std::optional<std::string> levelFile;
    int errors;
    int stored;  // -1: the earlier score stays
  };
  // A pass stores the level score times five with no errors and times four with one: 40 × 5 = 200
  // and 40 × 4 = 160. Two errors already fail, and a failed exam or a side level leaves the
  // earlier score in place.
  const std::vector<Case> cases = {
      {{true, true, true}, 40, std::nullopt, 0, 200},
      {{true, false, true}, 40, std::nullopt, 1, 160},
      {{false, true, false}, 40, std::nullopt, 2, -1},
      {{false, false, false}, 40, std::nullopt, 3, -1},
      {{true, true, true}, 0, std::nullopt, 0, 0},  // a pass with no points overwrites a higher score
      {{true, true, true}, 40, "side1.json", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.answers) + " score " + std::to_string(c.score));
    // The earlier score is higher than any pass here can give, so a stored result shows up even
    // though it lowers the number.
    LevelProgress::scores = {{3, 999}};
    auto g = make(3, c.levelFile);
    g->score = c.score;
    openExam(*g);
    for (bool right : c.answers) answer(*g, right);
    EXPECT_TRUE(g->examFinished);
    EXPECT_EQ(g->examErrors, c.errors);
    EXPECT_EQ(LevelProgress::scoreOf(3), c.stored < 0 ? 999 : c.stored);
    EXPECT_TRUE(g->examOpen);  // the result shows until its button
  }
}

TEST_F(ExamFlowTest, ClosingStandsThePlayerPastOrBeforeTheMark) {
  // One and two errors sit on either side of the pass limit. The result is set by hand, so five
  // errors can be tried although there are just three questions.
  for (int errors : {0, 1, 2, 5}) {
    SCOPED_TRACE(errors);
    auto g = make();
    g->worldScale = 2;
    g->examX = 3000;
    openExam(*g);
    g->examErrors = errors;
    g->examFinished = true;
    g->closeExam();
    EXPECT_FALSE(g->examOpen);
    // The offsets grow with the world scale: a pass puts the player 100 units past the mark, 3000
    // + 100 × 2 = 3200, and a fail 200 units before it, 3000 - 200 × 2 = 2600.
    EXPECT_DOUBLE_EQ(g->px, errors < 2 ? 3200 : 2600);
  }
}

TEST_F(ExamFlowTest, LockEndingAfterTheExamClosedOrTheScreenWentDoesNothing) {
  LevelProgress::scores = {{3, 7}};
  {
    auto g = make();
    g->score = 10;
    openExam(*g);
    // On the last question the end of the lock would finish the exam. With no errors it would
    // store 10 × 5 = 50 over the 7, which the final check would notice.
    g->examQuestionIndex = 2;
    g->examPickAnswer(current(*g).correct);
    g->examOpen = false;  // a resize rebuilt the level
    advanceMs(1200);
    EXPECT_FALSE(g->examFinished);
  }
  {
    auto g = make();
    g->score = 10;
    openExam(*g);
    g->examQuestionIndex = 2;
    g->examPickAnswer(current(*g).correct);
    // The state is destroyed while its lock is still pending in the loop. The delayed step must
    // notice this and touch neither the freed state nor the stored scores.
    g.reset();
    advanceMs(1200);
  }
  EXPECT_EQ(LevelProgress::scoreOf(3), 7);
}

TEST(ExamWords, ErrorCountTakesTheRussianPlural) {
  struct Case {
    int count;
    const char* word;
  };
  // Russian looks at the last two digits before the last one: 11 to 14 take the "many" form, so
  // 111 gives "ошибок" although it ends in 1. Otherwise an ending of 1 gives "ошибку", 2 to 4 give
  // "ошибки" and the rest, 0 included, "ошибок".
  for (const Case& c : {Case{1, "ошибку"}, Case{2, "ошибки"}, Case{3, "ошибки"}, Case{4, "ошибки"}, Case{5, "ошибок"},
                        Case{11, "ошибок"}, Case{12, "ошибок"}, Case{14, "ошибок"}, Case{20, "ошибок"},
                        Case{21, "ошибку"}, Case{22, "ошибки"}, Case{111, "ошибок"}, Case{0, "ошибок"}})
    EXPECT_EQ(game_screen::examErrorWord(c.count), c.word) << c.count;
}

// ---- the dialog ----

class ExamScreen : public GameEngineState {
 public:
  using GameEngineState::GameEngineState;
  // Left empty so that pushing the screen does not run the game's own start-up over the state that
  // open() has prepared.
  void initState() override {}
  // Draws the dialog alone, so the texts the tests find on the canvas come from it and not from
  // the level behind.
  void build(engine::Frame& f) override { buildExamDialog(f); }
};

class ExamDialogTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    kept = LevelProgress::scores;
    LevelProgress::scores.clear();
    assets->put("assets/images/exam.png", testing::pngOf(Color(0xFF806040)));
    root = std::make_shared<testing::NavigatorRoot>();
    engine::stage().setRoot(root);
  }
  void TearDown() override {
    engine::stage().reset();
    root.reset();
    LevelProgress::scores = kept;
    UiTest::TearDown();
  }
  // Replaces the random order from openExam with firstOrder, so that a test knows which option
  // each row shows. The navigator owns the screen; the returned reference is good until its route
  // is popped. The closing frame lays out the dialog, which rowRect relies on.
  ExamScreen& open(std::vector<int> firstOrder, int level = 1, std::optional<std::string> levelFile = std::nullopt) {
    auto screen = std::make_unique<ExamScreen>(GameEngine{LevelInfo{level, "Проба"}, std::move(levelFile), 0});
    testing::useDesignScale(*screen, 500);
    screen->questions = threeQuestions();
    openExam(*screen);
    screen->examOptionOrder = std::move(firstOrder);
    ExamScreen& s = *screen;
    root->nav.push(std::move(screen), engine::RouteOptions::none());
    frame();
    return s;
  }
  // Matches the whole string, so "1" finds a row number and not the "1" inside a longer text.
  // Returns null when nothing matches; look the text up again after a frame instead of keeping the
  // pointer.
  const RecordedOp* text(const std::string& exact) const {
    for (const RecordedOp* op : canvas->opsOf("drawText"))
      if (op->text == exact) return op;
    return nullptr;
  }
  engine::Rect rowRect(ExamScreen& s, size_t row) const { return s.examView->rows.at(row)->placed; }

  testing::TempHome home;
  std::shared_ptr<testing::NavigatorRoot> root;
  std::vector<std::pair<int, int>> kept;
};

TEST_F(ExamDialogTest, RowsAreNumberedInTheShuffledOrder) {
  ExamScreen& s = open({2, 0, 1});
  ASSERT_NE(text("Вопрос 1 из 3"), nullptr);
  ASSERT_NE(text("Чем добывали огонь?"), nullptr);
  const std::vector<std::string> options = s.questions[0].options;
  double lastY = -1;
  // The order {2, 0, 1} puts "Линзой" in row 1, "Трением палок" in row 2 and "Магнитом" in row 3.
  // The numbers still run 1 to 3 from the top, whatever option stands beside them.
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const RecordedOp* number = text(std::to_string(row + 1));
    const RecordedOp* option = text(options[static_cast<size_t>(s.examOptionOrder[static_cast<size_t>(row)])]);
    ASSERT_NE(number, nullptr);
    ASSERT_NE(option, nullptr);
    EXPECT_NEAR(number->deviceRect().center().y, rowRect(s, static_cast<size_t>(row)).y + 20 * s.examView->unit,
                2);
    EXPECT_GT(option->deviceRect().y, lastY);
    EXPECT_GT(option->deviceRect().x, number->deviceRect().right());
    EXPECT_EQ(option->textStyle.color, Color(0xFFFFD700));
    lastY = option->deviceRect().y;
  }
}

TEST_F(ExamDialogTest, TapOnARowPicksItsOptionOnceAndShowsTheFeedback) {
  ExamScreen& s = open({2, 0, 1});
  tap(rowRect(s, 2).center());  // row 3 shows option 1, a wrong one
  frame();
  EXPECT_EQ(s.examSelectedOption, 1);
  // Row 2 shows option 0, the right answer. Had this tap replaced the first one, the error count
  // checked at the end would be 0 instead of 1.
  tap(rowRect(s, 1).center());  // locked: the first answer counts
  frame();
  EXPECT_EQ(s.examSelectedOption, 1);
  EXPECT_EQ(text("Трением палок")->textStyle.color, Color(0xFF8FE26B));  // the right one glows green
  EXPECT_FALSE(text("Трением палок")->textStyle.shadows.empty());
  EXPECT_EQ(text("Магнитом")->textStyle.color, Color(0xFF8B6B5F));
  // Once an answer is in, the option that is neither right nor picked keeps its gold but fades to
  // 45 %.
  EXPECT_EQ(text("Линзой")->textStyle.color, Color(0xFFFFD700).withOpacity(0.45));
  pump(1200);
  EXPECT_EQ(s.examQuestionIndex, 1);
  EXPECT_EQ(s.examErrors, 1);
  ASSERT_NE(text("Вопрос 2 из 3"), nullptr);
}

TEST_F(ExamDialogTest, HoverGlowsOnlyWhileTheQuestionWaits) {
  ExamScreen& s = open({0, 1, 2});
  engine::stage().pointerMove(rowRect(s, 1).center());
  frame();
  ASSERT_EQ(text("Магнитом")->textStyle.shadows.size(), 1u);
  EXPECT_DOUBLE_EQ(text("Магнитом")->textStyle.shadows[0].blurRadius, 14);
  // The pointer stays on the row while the answer is given, so the glow must go because of the
  // lock and not because the pointer left.
  s.setState([&] { s.examPickAnswer(0); });
  frame();
  EXPECT_TRUE(text("Магнитом")->textStyle.shadows.empty());
}

TEST_F(ExamDialogTest, ResultButtonClosesTheExam) {
  struct Case {
    int errors;
    const char* title;
    const char* line;
    const char* label;
  };
  // The case with one error shows 3 - 1 = 2 right answers. Three errors take the failing title and
  // the plural form for 3.
  for (const Case& c : {Case{0, "ЭКЗАМЕН СДАН", "Все ответы верны!", "Продолжить"},
                        Case{1, "ЭКЗАМЕН СДАН", "Правильных: 2 из 3", "Продолжить"},
                        Case{3, "ЭКЗАМЕН ПРОВАЛЕН", "Допущено 3 ошибки из 3.", "Закрыть"}}) {
    SCOPED_TRACE(c.errors);
    ExamScreen& s = open({0, 1, 2});
    s.examX = 1000;
    s.setState([&] {
      s.examErrors = c.errors;
      s.examFinished = true;
    });
    frame();
    EXPECT_NE(text(c.title), nullptr);
    EXPECT_NE(text(c.line), nullptr);
    EXPECT_NE(text(c.label), nullptr);
    EXPECT_EQ(text("5") != nullptr, c.errors == 0);
    tap(s.examView->button.placed.center());
    frame();
    EXPECT_FALSE(s.examOpen);
    // The same offsets as in the flow test, here at world scale 1: 1000 + 100 after a pass and
    // 1000 - 200 after a fail.
    EXPECT_DOUBLE_EQ(s.px, c.errors < 2 ? 1100 : 800);
    // Removes this case's screen before the next one opens; s must not be used after this.
    root->nav.popUntilFirst();
    frame();
  }
}

TEST_F(ExamDialogTest, DesignBoxShrinksToTheScreenAndTheSkinFillsIt) {
  setSize({1000, 600});
  ExamScreen& s = open({0, 1, 2});
  s.examImage = engine::solidImage(2, 2, Color(0xFF806040), "exam");
  frame();
  frame();
  const RecordedOp* skin = canvas->findImage("assets/images/exam.png");
  ASSERT_NE(skin, nullptr);
  // The design box is 1672 × 941. In a 1000 px window it gets 920 px of width, a scale of about
  // 0.55, and its height of about 518 px then fits in 600, so the width sets the scale.
  const double k = 920.0 / 1672;
  EXPECT_NEAR(skin->deviceRect().w, 1672 * k, 0.5);
  EXPECT_NEAR(skin->deviceRect().h, 941 * k, 0.5);
  EXPECT_NEAR(skin->deviceRect().center().x, 500, 0.5);
  EXPECT_NEAR(skin->deviceRect().center().y, 300, 0.5);
  // The question sits in the writing area.
  const RecordedOp* header = text("Вопрос 1 из 3");
  ASSERT_NE(header, nullptr);
  // Offsets inside the skin are design units and shrink with it: 340 × 0.55 is about 187 px, so
  // with the skin's left edge at 40 the header starts near x = 227.
  EXPECT_NEAR(header->deviceRect().x, skin->deviceRect().x + 340 * k, 0.5);
  EXPECT_NEAR(header->deviceRect().y, skin->deviceRect().y + 270 * k, 0.5);
}

TEST_F(ExamDialogTest, SkinAndColoursFollowTheLevelsLook) {
  // A main level numbered 30: the second Greek skin and colours, the divider and glow of the later rows.
  ExamScreen& s = open({0, 1, 2}, 30);
  EXPECT_TRUE(s.examUsesGreece2Skin());
  EXPECT_EQ(s.examSkinAsset(), "assets/images/exam_greece2.png");
  EXPECT_DOUBLE_EQ(s.examContentL(), 479);
  EXPECT_EQ(s.examTextColor(), Color(0xFF261204));
  EXPECT_EQ(s.examDividerColor(), Color(s.bgTheme() == "egypt" ? 0x555A2E0C : 0x55D4A017));
  root->nav.popUntilFirst();
  frame();
  // The same number 30, but as a side level: the skin now follows the level's parallax theme
  // instead of its number.
  ExamScreen& side = open({0, 1, 2}, 30, "side.json");
  const std::string p = side.parallaxTheme();
  EXPECT_EQ(side.examUsesGreece2Skin(), p == "greece2" || p == "greece3" || p == "greece4");
}

}  // namespace
}  // namespace orvanta
