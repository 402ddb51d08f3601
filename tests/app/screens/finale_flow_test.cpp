// The finale's nickname dialog, the score posted by the real client to a score table on 127.0.0.1
// (well-behaved, refusing, silent, hostile), the board that follows and the way back to the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/audio/music.h"
#include "app/data/game_bundle.h"
#include "app/data/level_progress.h"
#include "app/data/platform_env.h"
#include "app/data/score_service.h"
#include "app/screens/finale_screen.h"
#include "engine/audio.h"
#include "engine/cairo_canvas.h"
#include "engine/text_input.h"
#include "tests/support/hostile_server.h"
#include "tests/support/loopback_script.h"
#include "tests/support/navigator_root.h"
#include "tests/support/ui_fixture.h"

namespace orvanta {
namespace {

using Json = nlohmann::json;
using finale_screen::Stage;
using namespace std::string_literals;

class TextRoot : public testing::NavigatorRoot {
 public:
  bool onTextInput(const std::string& t) override { return nav.dispatchText(t); }
};

// One HOME for the whole binary: the stores keep their file paths for the run.
testing::TempHome& storesHome() {
  static testing::TempHome home;
  static const bool moved = (platform_env::resetForTests(), true);  // the data folder follows HOME
  (void)moved;
  return home;
}

std::string row(int rank, const std::string& nick, int score, bool me = false) {
  return Json{{"rank", rank}, {"nick", nick}, {"score", score}, {"me", me}}.dump();
}

class FinaleFlowTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    storesHome();
    std::filesystem::remove(LevelProgress::filePath());
    fake = engine::FakeAudioBackend::install();
    Music::I.resetForTests();
    game_bundle::gameAssets = assets;
    for (const char* p : {"assets/images/finale_nick_dlg.png", "assets/images/finale_score_dlg.png",
                          "assets/images/setup_save.png"})
      assets->put(p, testing::pngOf(0x40FFFFFF));
    LevelProgress::completed.clear();
    for (int l = 1; l <= 53; ++l) LevelProgress::completed.insert(l);
    LevelProgress::scores = {{1, 120}, {2, 80}, {53, 500}};
    LevelProgress::nick = "";
    LevelProgress::playerId = "pid-7";
    ScoreService::setBaseUrl(server.base());
    root = std::make_shared<TextRoot>();
    engine::stage().setRoot(root);
    root->nav.push(FinaleScreen{}.createScreen(), engine::RouteOptions::none());
    frame();
    frame();
  }
  void TearDown() override {
    engine::loop().runUntilIdle();
    engine::stage().reset();
    root.reset();
    ScoreService::setBaseUrl("");
    ScoreService::timeoutSeconds = 12;
    game_bundle::resetForTests();
    Music::I.resetForTests();
    fake.reset();
    LevelProgress::completed.clear();
    LevelProgress::scores.clear();
    LevelProgress::nick.clear();
    LevelProgress::playerId.clear();
    UiTest::TearDown();
  }

  FinaleScreenState* finale() {
    return root->nav.depth() > 1 ? dynamic_cast<FinaleScreenState*>(&root->nav.top()->screen()) : nullptr;
  }
  void type(const std::string& text) { engine::stage().textInput(text); }
  void key(engine::LogicalKey k) {
    engine::stage().key(engine::KeyEvent{engine::KeyEventType::down, k});
    engine::stage().key(engine::KeyEvent{engine::KeyEventType::up, k});
  }
  void clear() {
    while (!finale()->nick().text().empty()) key(engine::LogicalKey::backspace);
  }
  // The progress file as stored on disk once every save has run.
  Json progressFile() {
    engine::loop().runUntilIdle();
    std::ifstream in(LevelProgress::filePath());
    return Json::parse(in, nullptr, false);
  }
  void expectProgressKept(const std::string& nick) {
    Json p = progressFile();
    ASSERT_TRUE(p.is_object());
    EXPECT_EQ(p["nick"], nick);
    EXPECT_EQ(p["scores"], (Json{{"1", 120}, {"2", 80}, {"53", 500}}));
    EXPECT_EQ(p["completed"].size(), 53u);
  }
  // The texts of the last frame.
  std::vector<std::string> texts() { return frame().texts(); }
  bool shows(const std::string& text) {
    for (const std::string& t : texts())
      if (t == text) return true;
    return false;
  }
  // Paints a frame without letting a post in flight finish first.
  bool showsNow(const std::string& text) {
    engine::loop().runFrame();
    for (const std::string& t : canvas->texts())
      if (t == text) return true;
    return false;
  }
  void tapAt(engine::Rect r) { tap(engine::Point{r.x + r.w / 2, r.y + r.h / 2}); }
  // Taps a pointer region placed by the last frame at its centre.
  void tapRegion(const std::function<engine::Rect()>& where) {
    const engine::Rect r = where();
    tap(engine::Point{r.x + r.w / 2, r.y + r.h / 2});
    frame();
  }
  engine::Rect saveButtonRect() {
    const engine::Affine a = FinaleScreenState::dialogArea(FinaleScreenState::nickDialogRect(),
                                                           size.width / 1536, size.height / 1024);
    return a.mapRect(finale_screen::NickDialog::saveRect());
  }

  testing::LoopbackScript server{"/orvanta/orvanta.php", R"({"ok":true,"top":[],"inTop":false})"};
  std::shared_ptr<engine::FakeAudioBackend> fake;
  std::shared_ptr<TextRoot> root;
};

TEST_F(FinaleFlowTest, NicknameTypedScorePostedBoardShown) {
  ASSERT_NE(finale(), nullptr);
  EXPECT_TRUE(finale()->focusNode.hasFocus);  // focused after the first frame
  EXPECT_TRUE(shows("ВПИШИ СВОЁ ИМЯ В ИСТОРИЮ"));
  EXPECT_TRUE(shows("Твой счёт: 700"));
  EXPECT_TRUE(shows("Имя героя"));
  EXPECT_FALSE(finale()->nickParts().save.enabled);

  std::string top;
  for (int i = 1; i <= 4; ++i) top += (i > 1 ? "," : "") + row(i, i == 2 ? "Герой" : "Игрок " + std::to_string(i), 1000 - i, i == 2);
  server.answer(200, R"({"ok":true,"top":[)" + top + R"(],"me":)" + row(2, "Герой", 998, true) + R"(,"inTop":true})");

  type("  Гер");
  type("ой  ");
  EXPECT_TRUE(shows("  Герой  "));
  EXPECT_TRUE(finale()->nickParts().save.enabled);
  key(engine::LogicalKey::enter);
  EXPECT_EQ(finale()->stage, Stage::board);
  EXPECT_EQ(LevelProgress::nick, "Герой");  // stored before the post
  EXPECT_FALSE(finale()->focusNode.hasFocus);
  EXPECT_TRUE(finale()->sending);
  EXPECT_TRUE(frame().findImage("assets/images/finale_score_dlg.png"));  // loaded ahead

  std::vector<std::string> shown = texts();
  ASSERT_FALSE(finale()->sending);
  ASSERT_TRUE(finale()->scoreTable);
  const std::vector<std::string> bodies = server.bodies();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], R"({"id":"pid-7","nick":"Герой","score":700})");

  // Places 1-4 filled, 5-10 empty, no extra row.
  for (const char* t : {"ЛУЧШИЕ ИГРОКИ", "1.", "Игрок 1", "999", "2.", "Герой", "998", "4.", "Игрок 4", "10."})
    EXPECT_NE(std::find(shown.begin(), shown.end(), t), shown.end()) << t;
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "—"), 6);
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "11."), shown.end());
  auto& c = frame();
  const engine::RecordedOp* mine = c.findText("Герой");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->textStyle.color, engine::Color(0xFF7A2E10));
  EXPECT_EQ(mine->textStyle.weight, 700);
  EXPECT_EQ(c.findText("Игрок 1")->textStyle.color, engine::Color(0xFF3E2410));
  expectProgressKept("Герой");
}

TEST_F(FinaleFlowTest, TheFieldKeepsOnlyWhatTheProgressStoreCanHold) {
  const std::string forty = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя1234567";
  struct Case {
    std::vector<std::string> typed;
    std::string field;
    bool enabled;
  };
  const Case cases[] = {
      {{}, "", false},
      {{"   ", "\t"}, "   ", false},
      {{forty}, forty.substr(0, forty.find("1234567") - std::string("я").size()), true},  // 32 code points
      {{"а\x01б\nв\x1b", "\xe2\x80\xae", "г"}, "абвг", true},
      {{"\xff", "z"}, "\xEF\xBF\xBDz", true},
  };
  for (const Case& k : cases) {
    clear();
    for (const std::string& t : k.typed) type(t);
    frame();
    EXPECT_EQ(finale()->nick().text(), k.field);
    EXPECT_LE(finale()->nick().length(), 32);
    EXPECT_EQ(finale()->nickParts().save.enabled, k.enabled);
    if (!k.enabled) {
      key(engine::LogicalKey::enter);
      key(engine::LogicalKey::numpadEnter);
      tapRegion([&] { return saveButtonRect(); });
      EXPECT_EQ(finale()->stage, Stage::nick);
    }
  }
  engine::loop().runUntilIdle();
  EXPECT_TRUE(server.bodies().empty());
  EXPECT_EQ(LevelProgress::nick, "");
}

TEST_F(FinaleFlowTest, ASavedNicknameIsOfferedAndTheSaveButtonPostsIt) {
  LevelProgress::nick = "Старый ник, который длиннее тридцати двух знаков";
  root->nav.pop();
  root->nav.push(FinaleScreen{}.createScreen(), engine::RouteOptions::none());
  frame();
  frame();
  ASSERT_EQ(root->nav.depth(), 2u);
  EXPECT_EQ(finale()->nick().text(), finale_screen::firstCodePoints(LevelProgress::nick, 32));
  tapRegion([&] { return saveButtonRect(); });
  EXPECT_EQ(finale()->stage, Stage::board);
  engine::loop().runUntilIdle();
  ASSERT_EQ(server.bodies().size(), 1u);
  EXPECT_EQ(Json::parse(server.bodies()[0])["nick"], "Старый ник, который длиннее трид");
}

TEST_F(FinaleFlowTest, FailuresShowTheirMessageAndRetrySucceeds) {
  testing::HostileServer silent(testing::HostileServer::Way::silent);
  testing::HostileServer huge(testing::HostileServer::Way::huge);
  struct Case {
    std::string base;  // "" for the recording server
    int status;
    std::string body;
    std::string message;
  };
  const Case cases[] = {
      {"", 500, "{}", "Сервер ответил 500"},
      {"", 200, R"({"ok":false,"error":"Ник\r\nзанят\u0007!"})", "Ник занят!"},
      {"", 200, R"({"ok":false})", "Ошибка сервера"},
      {"", 200, "<html>oops</html>", "Неверный ответ сервера"},
      {"", 200, R"({"ok":true,"top":"many"})", "Нет связи с сервером"},
      {"", 200, R"({"ok":true,"top":[{"rank":"1","nick":"a","score":1}]})", "Нет связи с сервером"},
      {"", 200, R"({"ok":false,"error":")" + std::string(5000, 'x') + R"("})", std::string(200, 'x')},
      {silent.base(), 0, "", "Нет связи с сервером"},
      {huge.base(), 0, "", "Нет связи с сервером"},
      {"http://127.0.0.1:1", 0, "", "Нет связи с сервером"},
  };
  ScoreService::timeoutSeconds = 0.5;
  type("Вася");
  key(engine::LogicalKey::enter);
  engine::loop().runUntilIdle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.substr(0, 40));
    ScoreService::setBaseUrl(c.base.empty() ? server.base() : c.base);
    server.answer(c.status, c.body);
    finale()->scoreTable.reset();
    engine::unawaited(finale()->sendScore());
    EXPECT_TRUE(showsNow("Отправляем результат…"));
    EXPECT_FALSE(showsNow("Повторить"));
    engine::loop().runUntilIdle();
    EXPECT_EQ(finale()->errorText, c.message);
    EXPECT_TRUE(shows(c.message));
    EXPECT_TRUE(shows("Твой счёт: 700"));
    EXPECT_TRUE(shows("Повторить"));
    EXPECT_FALSE(finale()->scoreTable);
  }
  // The link posts again; this time a table comes back.
  ScoreService::setBaseUrl(server.base());
  server.answer(200, R"({"ok":true,"top":[)" + row(1, "Вася", 700, true) + R"(],"inTop":true})");
  const size_t before = server.bodies().size();
  const engine::RecordedOp* link = frame().findText("Повторить");
  ASSERT_NE(link, nullptr);
  tapAt(link->deviceRect());
  EXPECT_TRUE(finale()->sending);
  EXPECT_TRUE(showsNow("Отправляем результат…"));
  engine::loop().runUntilIdle();
  EXPECT_EQ(server.bodies().size(), before + 1);
  EXPECT_TRUE(finale()->scoreTable);
  EXPECT_FALSE(finale()->errorText);
  EXPECT_TRUE(shows("Вася"));
  EXPECT_FALSE(shows("Повторить"));
  expectProgressKept("Вася");
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(FinaleFlowTest, HostileRowsGiveATenRowBoardOfPlainLines) {
  std::string top;
  const std::string longNick(100000, 'W');
  for (int i = 1; i <= 3000; ++i) {
    const std::string nick = i == 1 ? longNick : i == 2 ? "Злой\r\nник\u0000\u202E\t!"s : "p" + std::to_string(i);
    top += (i > 1 ? "," : "") + row(i, nick, 5000 - i);
  }
  server.answer(200, R"({"ok":true,"top":[)" + top + R"(],"me":)" + row(4711, "Вася", 700, true) + R"(,"inTop":false})");
  type("Вася");
  key(engine::LogicalKey::enter);
  engine::loop().runUntilIdle();
  ASSERT_TRUE(finale()->scoreTable);
  auto& c = frame();
  std::vector<std::string> shown = c.texts();
  for (const std::string& t : shown) {
    EXPECT_EQ(t.find_first_of("\r\n\t\x1b"), std::string::npos) << t.substr(0, 40);
    EXPECT_LE(t.size(), 400u);
  }
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Злой ник !"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "10."), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "4711."), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "p11"), shown.end());
  // The own row below a divider, all eleven rows in the 201 units under the heading.
  const engine::RecordedOp* mine = c.findText("4711.");
  const engine::RecordedOp* first = c.findText("1.");
  ASSERT_TRUE(mine && first);
  const double unitY = size.height / 1024;
  const double h = 192.0 / 11;
  EXPECT_NEAR((mine->deviceRect().y + mine->deviceRect().h / 2 - (first->deviceRect().y + first->deviceRect().h / 2)) /
                  unitY,
              10 * h + 9, 1.0);
  bool divider = false;
  for (const engine::RecordedOp* r : c.opsOf("drawRect"))
    divider = divider || r->paint.color == engine::Color(0x666B4423);
  EXPECT_TRUE(divider);
  expectProgressKept("Вася");
}

// The field edits at its caret: the caret keys, Delete, Backspace and Ctrl+V from the clipboard
// (cleaned of line breaks and controls, cut at 32), with the save button following every change.
TEST_F(FinaleFlowTest, TheFieldEditsAtItsCaretAndPastesFromTheClipboard) {
  std::optional<std::string> clipboard;
  engine::setClipboardReaderForTests([&] { return clipboard; });
  using K = engine::LogicalKey;
  auto ctrlV = [] {
    engine::KeyEvent e{engine::KeyEventType::down, K::keyV};
    e.control = true;
    engine::stage().key(e);
  };
  struct Step {
    const char* name;
    std::function<void()> act;
    std::string field;
    bool saveEnabled;
  };
  const Step steps[] = {
      {"typed", [&] { type("Мира"); }, "Мира", true},
      {"Home, typed", [&] { key(K::home), type("Д"); }, "ДМира", true},
      {"right, Delete", [&] { key(K::arrowRight), key(K::del); }, "ДМра", true},
      {"End, left, Backspace", [&] { key(K::end), key(K::arrowLeft), key(K::backspace); }, "ДМа", true},
      {"paste at the caret, cleaned", [&] { clipboard = "ш\r\nк\t\x1b"; ctrlV(); }, "ДМшка", true},
      {"V without Ctrl is no paste", [&] { key(K::keyV); }, "ДМшка", true},
      {"an empty clipboard", [&] { clipboard.reset(); ctrlV(); }, "ДМшка", true},
      {"Home, Delete all", [&] { key(K::home); for (int i = 0; i < 6; ++i) key(K::del); }, "", false},
      {"a long paste is cut at 32", [&] { clipboard = std::string(40, 'z'); ctrlV(); }, std::string(32, 'z'), true},
      {"Backspace at the start does nothing", [&] { key(K::home), key(K::backspace); }, std::string(32, 'z'), true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    frame();
    EXPECT_EQ(finale()->nick().text(), step.field);
    EXPECT_EQ(finale()->nickParts().save.enabled, step.saveEnabled);
  }
  engine::setClipboardReaderForTests(nullptr);
  EXPECT_TRUE(unhandled.empty());
}

// The caret stands where typing goes: at the end of the typed text (or where the caret keys put
// it), and before the hint of the empty field, never over its middle.
TEST_F(FinaleFlowTest, TheCaretIsDrawnAtTheTypedTextsCaretAndBeforeTheHint) {
  ASSERT_TRUE(finale()->focusNode.hasFocus);
  // The caret blinks: the frame that shows it.
  auto caretFrame = [&]() -> engine::RecordingCanvas& {
    for (int i = 0; i < 4; ++i) {
      auto& c = pump(250);
      for (const engine::RecordedOp* l : c.opsOf("drawLine"))
        if (l->paint.color == engine::Color(0xFF3E2410)) return c;
    }
    return *canvas;
  };
  auto caretX = [](const engine::RecordingCanvas& c) {
    for (const engine::RecordedOp* l : c.opsOf("drawLine"))
      if (l->paint.color == engine::Color(0xFF3E2410)) return l->toDevice(l->p1).x;
    return -1.0;
  };
  const double unit = size.width / 1536;
  {
    auto& c = caretFrame();
    const engine::RecordedOp* hint = c.findText("Имя героя");
    ASSERT_TRUE(hint);
    EXPECT_LE(caretX(c), hint->deviceRect().x) << "the caret stands over the hint";
    EXPECT_GE(caretX(c), hint->deviceRect().x - 6 * unit);
  }
  type("Гоша");
  {
    auto& c = caretFrame();
    const engine::RecordedOp* text = c.findText("Гоша");
    ASSERT_TRUE(text);
    EXPECT_NEAR(caretX(c), text->deviceRect().right(), 3 * unit);
  }
  key(engine::LogicalKey::home);
  {
    auto& c = caretFrame();
    const engine::RecordedOp* text = c.findText("Гоша");
    ASSERT_TRUE(text);
    EXPECT_NEAR(caretX(c), text->deviceRect().x, 3 * unit);
  }
  // A text wider than the field keeps the caret inside it.
  finale()->nick().setText(std::string(32, 'W'));
  {
    auto& c = caretFrame();
    const engine::Rect field = FinaleScreenState::dialogArea(FinaleScreenState::nickDialogRect(), unit,
                                                             size.height / 1024)
                                   .mapRect(finale_screen::NickDialog::fieldRect());
    EXPECT_GT(caretX(c), field.x);
    EXPECT_LT(caretX(c), field.right());
    const engine::RecordedOp* text = c.findText("WWWW");
    ASSERT_TRUE(text && text->clip);
    EXPECT_LE(text->clip->right(), field.right() + 1);
  }
}

// A name stacked with accents (each mark draws above the one before) stays inside its row and
// the score panel.
TEST_F(FinaleFlowTest, BoardRowsWithStackedMarksAreClippedToThePanel) {
  std::string stacked = "Й";
  for (int i = 0; i < 60; ++i) stacked += "\u0301";
  server.answer(200, R"({"ok":true,"top":[)" + row(1, stacked, 900) + "," + row(2, "Оля", 800) +
                         R"(],"inTop":true,"me":)" + row(2, "Оля", 800, true) + "}");
  type("Оля");
  key(engine::LogicalKey::enter);
  engine::loop().runUntilIdle();
  ASSERT_TRUE(finale()->scoreTable);
  auto& c = frame();
  const engine::Affine board =
      FinaleScreenState::dialogArea(FinaleScreenState::boardRect(), size.width / 1536, size.height / 1024);
  const engine::Rect panel = board.mapRect(finale_screen::ScoreBoardView::area());
  const double rowHeight = board.mapRect(engine::Rect{0, 0, 1, 20.1}).h;
  const engine::RecordedOp* name = c.findText("Й");
  ASSERT_TRUE(name);
  EXPECT_TRUE(name->clip) << "drawn unclipped";
  if (name->clip) {
    EXPECT_GE(name->clip->y, panel.y - 0.5);
    EXPECT_LE(name->clip->bottom(), panel.bottom() + 0.5);
    EXPECT_LE(name->clip->h, rowHeight * 1.25);
  }

  // Drawn for real: no ink of the rows above the panel (where the heading is) nor in the row
  // below the stacked name.
  ASSERT_TRUE(engine::registerFontFile("/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"));
  engine::addFamilyAlias("Underdog", "Comfortaa");
  const finale_screen::ScoreBoardView view{finale()->scoreTable, false, finale()->errorText, 0, nullptr};
  const ScoreTable table{{ScoreEntry{1, stacked, 900, false}}, std::nullopt, false};
  engine::CairoCanvas pixels(int(finale_screen::ScoreBoardView::kWidth), int(finale_screen::ScoreBoardView::kHeight));
  view.rows(pixels, table);
  pixels.flush();
  const engine::Rect area = finale_screen::ScoreBoardView::area();
  auto inkRows = [&](int from, int to) {
    int inked = 0;
    for (int y = std::max(0, from); y < to; ++y)
      for (int x = 0; x < pixels.width(); ++x)
        inked += pixels.data()[y * pixels.stride() + 4 * x + 3] > 0;
    return inked;
  };
  EXPECT_EQ(inkRows(0, int(area.y) - 2), 0) << "marks drawn above the panel";
  EXPECT_GT(inkRows(int(area.y), int(area.y + 20.1)), 0) << "the row itself is drawn";
}

TEST_F(FinaleFlowTest, TheMenuButtonLeavesFromEitherStageAndALatePostChangesNothing) {
  for (bool posting : {false, true}) {
    SCOPED_TRACE(posting);
    if (root->nav.depth() == 1) {
      root->nav.push(FinaleScreen{}.createScreen(), engine::RouteOptions::none());
      frame();
      frame();
    }
    if (posting) {
      ScoreService::timeoutSeconds = 0.5;
      testing::HostileServer silent(testing::HostileServer::Way::silent);
      ScoreService::setBaseUrl(silent.base());
      type("Петя");
      key(engine::LogicalKey::enter);
      engine::loop().runFrame();
      ASSERT_TRUE(finale()->sending);
      tapAt(finale()->menuButton().rect());
      engine::loop().runFrame();
      engine::loop().runFrame();
      EXPECT_EQ(root->nav.depth(), 1u);
      engine::loop().runUntilIdle();  // the post fails after the screen is gone
      EXPECT_EQ(LevelProgress::nick, "Петя");
    } else {
      type("Петя");
      tapRegion([&] { return finale()->menuButton().rect(); });
      pump(10);
      EXPECT_EQ(root->nav.depth(), 1u);
      EXPECT_EQ(LevelProgress::nick, "");
      EXPECT_TRUE(server.bodies().empty());
    }
  }
  EXPECT_TRUE(unhandled.empty());
}

}  // namespace
}  // namespace orvanta
