// A one-line field's editing: the caret among characters (never inside a letter and its marks),
// typing and pasting at it, cut at the limit and cleaned of what a line cannot hold.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/text_input.h"

namespace orvanta::engine {
namespace {

// Fields other than control keep their defaults, so a test sets alt itself where it needs it.
KeyEvent down(LogicalKey k, bool control = false) {
  KeyEvent e{KeyEventType::down, k};
  e.control = control;
  return e;
}

// U+0301 is a combining acute accent: it counts as a character of its own in caret positions, but
// the arrow keys do not stop the caret between it and its letter.
const std::string kAcute = "\u0301";

TEST(TextEditingTest, EditsAtTheCaret) {
  std::optional<std::string> clipboard;
  setClipboardReaderForTests([&] { return clipboard; });
  // text and caret are the state expected after edit. The caret counts characters, not bytes:
  // "Аня" gives 3, though it is six bytes in UTF-8.
  struct Case {
    const char* name;
    std::string initial;
    std::function<void(TextEditing&)> edit;
    std::string text;
    size_t caret;
  };
  using K = LogicalKey;
  // The inner lambda copies ks because it runs after keys has returned. Each key must be reported
  // as taken even when it changes nothing, such as backspace at the start.
  auto keys = [](std::vector<KeyEvent> ks) {
    return [ks](TextEditing& t) {
      for (const KeyEvent& k : ks) EXPECT_TRUE(t.handleKey(k));
    };
  };
  // The limit is 12 characters. With ten present, two fit: inserting "xyzw" at the start keeps
  // "xy" and leaves the caret at 2, and the text already there is not pushed out.
  const Case cases[] = {
      {"set text puts the caret at the end", "Аня", [](TextEditing&) {}, "Аня", 3},
      {"left and type", "Аня", [](TextEditing& t) { t.moveLeft(), t.insert("н"); }, "Ання", 3},
      {"home and type", "ня", [](TextEditing& t) { t.moveHome(), t.insert("А"); }, "Аня", 1},
      {"left stops at the start", "ab", keys({down(K::home), down(K::arrowLeft)}), "ab", 0},
      {"right stops at the end", "ab", keys({down(K::end), down(K::arrowRight)}), "ab", 2},
      {"delete before the end", "abc", keys({down(K::home), down(K::del)}), "bc", 0},
      {"delete at the end does nothing", "abc", keys({down(K::del)}), "abc", 3},
      {"backspace in the middle", "abc", keys({down(K::arrowLeft), down(K::backspace)}), "ac", 1},
      {"backspace at the start does nothing", "abc", keys({down(K::home), down(K::backspace)}), "abc", 0},
      {"the caret steps over a letter's marks", "е" + kAcute + kAcute + "ж",
       keys({down(K::home), down(K::arrowRight)}), "е" + kAcute + kAcute + "ж", 3},
      {"and back over them", "е" + kAcute + "ж", keys({down(K::arrowLeft), down(K::arrowLeft)}),
       "е" + kAcute + "ж", 0},
      {"delete takes the letter with its marks", "е" + kAcute + kAcute + "ж", keys({down(K::home), down(K::del)}),
       "ж", 0},
      {"backspace takes one mark", "е" + kAcute + kAcute, keys({down(K::backspace)}), "е" + kAcute, 2},
      {"typed controls and line breaks are dropped", "", [](TextEditing& t) { t.insert("a\nb\r\tc\x7f\u202E"); },
       "abc", 3},
      {"typed past the limit is cut", "0123456789", [](TextEditing& t) { t.insert("abcdefgh"); }, "0123456789ab", 12},
      {"insert in the middle past the limit", "0123456789", [](TextEditing& t) { t.moveHome(), t.insert("xyzw"); },
       "xy0123456789", 2},
      {"paste at the caret, cleaned", "Оля",
       [&](TextEditing& t) {
         // The tab and line breaks go, leaving four characters before the old three, so the caret
         // ends at 4.
         clipboard = "\r\nКо\tля\n";
         t.moveHome();
         EXPECT_TRUE(t.handleKey(down(K::keyV, true)));
       },
       "КоляОля", 4},
      {"paste cut at the limit", "Оля",
       [&](TextEditing& t) {
         // Three of 12 places are in use, so nine of the twenty letters fit.
         clipboard = std::string(20, 'z');
         t.handleKey(down(K::keyV, true));
       },
       "Оля" + std::string(9, 'z'), 12},
      {"malformed clipboard bytes read as replacement characters", "",
       [&](TextEditing& t) {
         // The literal is split so that b is not read as part of the hex escape. The byte 0xff
         // cannot occur in UTF-8 and becomes one character.
         clipboard = "a\xff" "b";
         t.paste();
       },
       "a\uFFFDb", 3},
      {"nothing to paste", "a",
       [&](TextEditing& t) {
         clipboard.reset();
         EXPECT_FALSE(t.paste());
       },
       "a", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextEditing t(12);
    t.setText(c.initial);
    c.edit(t);
    EXPECT_EQ(t.text(), c.text);
    EXPECT_EQ(t.caret(), c.caret);
    EXPECT_LE(t.length(), 12u);
  }
  // The reader captures the local clipboard by reference and must not outlive it.
  setClipboardReaderForTests(nullptr);
}

// Keys that are not the field's stay with the screen: a plain V (its letter comes as text), Ctrl+Alt+V
// (AltGr on some layouts), other keys, and key releases.
TEST(TextEditingTest, OnlyEditingKeysAreTaken) {
  TextEditing t(32);
  t.setText("ab");
  // Starts true, so the first refused key shows that handleKey itself writes false.
  bool changed = true;
  for (KeyEvent e : {down(LogicalKey::keyV), down(LogicalKey::enter), down(LogicalKey::escape),
                     KeyEvent{KeyEventType::up, LogicalKey::backspace}}) {
    EXPECT_FALSE(t.handleKey(e, &changed));
    EXPECT_FALSE(changed);
  }
  KeyEvent altGr = down(LogicalKey::keyV, true);
  altGr.alt = true;
  EXPECT_FALSE(t.handleKey(altGr));
  // A held key's repeat edits like a press.
  EXPECT_TRUE(t.handleKey(KeyEvent{KeyEventType::repeat, LogicalKey::backspace}, &changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(t.text(), "a");
}

// The system clipboard through SDL (its own clipboard under the headless video driver).
TEST(TextEditingTest, PastesTheSystemClipboard) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_EQ(SDL_SetClipboardText("Вера\nПавловна"), 0) << SDL_GetError();
  EXPECT_EQ(clipboardText(), std::optional<std::string>("Вера\nПавловна"));
  TextEditing t(32);
  // Reads SDL's clipboard because no test reader is installed now.
  EXPECT_TRUE(t.handleKey(down(LogicalKey::keyV, true)));
  EXPECT_EQ(t.text(), "ВераПавловна");
  SDL_SetClipboardText("");
  EXPECT_EQ(clipboardText(), std::nullopt);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_EQ(clipboardText(), std::nullopt) << "no video system, no clipboard";
}

}  // namespace
}  // namespace orvanta::engine
