// The level text source parser and the join of text and layout into a level file.
#include <gtest/gtest.h>

#include <string>

#include "tools/level_join.h"
#include "tools/level_text.h"

namespace orvanta::level_text {
namespace {

using nlohmann::ordered_json;

// Four tests share this text, so changing a line changes what they expect. It packs the edge cases
// together: two lines of one paragraph that join with a space, a comment next to a blank line that
// together give one paragraph break, and a text line whose colon must not turn it into a key. The
// first scroll names an image and the second does not, which the join test relies on.
const char* kSource = R"(# comment
title: Древнейшие люди
paragraph: Вступление

== scroll
title: Первые люди
image: assets/images/1_map.png
Первая строка,
вторая строка.
# a comment inside the text is skipped

Второй абзац: с двоеточием.

== scroll
title: Огонь
Огонь согревал людей.

== question
Где появились
древнейшие люди?
- В Северной Америке
+ В Восточной Африке
- В Австралии
- В Антарктиде
)";

TEST(LevelTextTest, ParsesTitleScrollsAndQuestions) {
  LevelText t = parse(kSource, "text.txt");
  EXPECT_EQ(t.title, "Древнейшие люди");
  EXPECT_EQ(t.paragraph, std::optional<std::string>("Вступление"));
  ASSERT_EQ(t.scrolls.size(), 2u);
  EXPECT_EQ(t.scrolls[0].title, "Первые люди");
  EXPECT_EQ(t.scrolls[0].image, "assets/images/1_map.png");
  EXPECT_EQ(t.scrolls[0].text, "Первая строка, вторая строка.\nВторой абзац: с двоеточием.");
  // A scroll without an image line parses to an empty string and is no error.
  EXPECT_EQ(t.scrolls[1].image, "");
  EXPECT_EQ(t.scrolls[1].text, "Огонь согревал людей.");
  ASSERT_EQ(t.questions.size(), 1u);
  EXPECT_EQ(t.questions[0].text, "Где появились древнейшие люди?");
  EXPECT_EQ(t.questions[0].options.size(), 4u);
  // The correct option is a zero-based index: the line marked with a plus is the second of four,
  // so 1.
  EXPECT_EQ(t.questions[0].correct, 1);
}

TEST(LevelTextTest, WindowsLineEndsReadTheSame) {
  std::string crlf;
  for (char c : std::string(kSource)) {
    // Puts a carriage return before each newline. If the parser kept it, the blank line between
    // paragraphs would no longer be empty and each option would end in a stray character; the two
    // checks below cover both.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  LevelText t = parse(crlf, "text.txt");
  EXPECT_EQ(t.scrolls[0].text, "Первая строка, вторая строка.\nВторой абзац: с двоеточием.");
  EXPECT_EQ(t.questions[0].options[1], "В Восточной Африке");
}

TEST(LevelTextTest, MalformedSourcesNameFileAndLine) {
  struct Case {
    const char* name;
    const char* source;
    const char* message;
  };
  const Case cases[] = {
      {"no title", "paragraph: x\n", "t.txt:1: the level has no \"title:\" line"},
      {"unknown level key", "title: T\nauthor: A\n", "t.txt:2: unknown key \"author:\""},
      {"text before a section", "title: T\nСлова\n", "t.txt:2: text before the first"},
      {"unknown section", "title: T\n== scrol\n", "t.txt:2: unknown section \"== scrol\""},
      {"unknown scroll key", "title: T\n== scroll\ntitle: A\nvoice: x.mp3\nТекст\n", "t.txt:4: unknown key \"voice:\""},
      {"key after text", "title: T\n== scroll\nТекст\ntitle: A\n", "t.txt:4: \"title:\" after the scroll's text"},
      {"empty scroll", "title: T\n== scroll\ntitle: A\n\n== scroll\ntitle: B\nТекст\n", "t.txt:2: scroll 1 is empty"},
      {"scroll without title", "title: T\n\n== scroll\nТекст\n", "t.txt:3: scroll 1 has no \"title:\""},
      {"two correct options", "title: T\n== question\nВопрос?\n+ а\n+ б\n- в\n", "t.txt:5: a second correct option"},
      {"no correct option", "title: T\n== question\nВопрос?\n- а\n- б\n", "t.txt:2: question \"Вопрос?\" has no correct option"},
      {"one option", "title: T\n== question\nВопрос?\n+ а\n", "t.txt:2: question \"Вопрос?\" has fewer than 2 options"},
      {"option before text", "title: T\n== question\n+ а\n- б\n", "t.txt:3: an option before the question's text"},
      {"text after options", "title: T\n== question\nВопрос?\n+ а\n- б\nЕщё\n", "t.txt:6: question text after its options"},
      {"empty option", "title: T\n== question\nВопрос?\n+ а\n-\n", "t.txt:5: empty option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parse(c.source, "t.txt");
      ADD_FAILURE() << "no error";
    } catch (const ParseError& e) {
      // Looks for the message as a substring, so a case may give just the start of a longer one,
      // as "text before the first" does.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// The id is what follows "level" in the folder name, letters included. The second argument of
// voicePath counts scrolls from one and is written without padding.
TEST(LevelTextTest, IdsAndVoicesFollowTheFolderName) {
  EXPECT_EQ(levelId("level12"), "12");
  EXPECT_EQ(levelId("level27a"), "27a");
  EXPECT_EQ(voicePath("level5", 1), "sounds/scrolls/l5_s1.mp3");
  EXPECT_EQ(voicePath("level27a", 10), "sounds/scrolls/l27a_s10.mp3");
}

TEST(LevelJoinTest, JoinsTextAndLayoutInAFixedOrder) {
  LevelText t = parse(kSource, "text.txt");
  ordered_json layout = ordered_json::parse(R"({"theme": "primal",
    "scrolls": [{"x": 500}, {"x": 900, "y": -190, "image": "assets/images/fire.png"}],
    "flags": [{"id": "flag_finish_primal", "x": 7400}]})");
  ordered_json level = joinLevel(t, layout, "level3");
  std::vector<std::string> keys;
  for (const auto& [k, v] : level.items()) keys.push_back(k);
  // Title and paragraph from the text come first, then the layout's keys in their own order, then
  // the scroll total and the questions. The ordered JSON type is needed here, as the default one
  // sorts its keys.
  EXPECT_EQ(keys, (std::vector<std::string>{"title", "paragraph", "theme", "scrolls", "flags", "scrollsTotal", "questions"}));
  EXPECT_EQ(level["scrollsTotal"], 2);
  // Comparing dumps makes the key order count as well as the values. The layout gave this scroll
  // just an x; the id "3-1" comes from the folder level3 and the scroll's place, and the image
  // comes from the text.
  EXPECT_EQ(level["scrolls"][0].dump(), ordered_json::parse(R"({"id": "3-1", "x": 500, "title": "Первые люди",
    "text": "Первая строка, вторая строка.\nВторой абзац: с двоеточием.", "voice": "sounds/scrolls/l3_s1.mp3",
    "image": "assets/images/1_map.png"})").dump());
  EXPECT_EQ(level["scrolls"][1]["y"], -190);
  // Here the text names no image, so the one in the layout is used.
  EXPECT_EQ(level["scrolls"][1]["image"], "assets/images/fire.png");
  EXPECT_EQ(level["questions"][0].dump(), ordered_json::parse(R"({"text": "Где появились древнейшие люди?",
    "options": ["В Северной Америке", "В Восточной Африке", "В Австралии", "В Антарктиде"], "correct": 1})").dump());
  // The same sources give the same bytes.
  EXPECT_EQ(level.dump(2), joinLevel(t, layout, "level3").dump(2));
}

// The mark is U+0301, a combining acute accent written after its vowel. Parsing keeps it and
// joining removes it from titles, paragraph, scroll texts, questions and options alike.
TEST(LevelJoinTest, StressMarksAreForTheReadingsAndNeverShown) {
  const char* source =
      "title: Жили\u0301 до\u0301ма\nparagraph: Где\u0301-то\n"
      "== scroll\ntitle: Ру\u0301ки\nСтрелы\u0301 и ме\u0301ха.\n"
      "== question\nЧто до\u0301ма?\n+ Ме\u0301ха\n- Поля\u0301\n";
  LevelText t = parse(source, "text.txt");
  EXPECT_EQ(t.scrolls[0].text, "Стрелы\u0301 и ме\u0301ха.");  // the readings get the marks
  const std::string shown = joinLevel(t, ordered_json::parse(R"({"scrolls": [{"x": 1}]})"), "level3").dump();
  // The search works on raw UTF-8, because dump leaves non-ASCII characters unescaped by default.
  EXPECT_EQ(shown.find("\u0301"), std::string::npos) << shown;
  for (const char* word : {"Жили дома", "Где-то", "Руки", "Стрелы и меха.", "Что дома?", "Меха", "Поля"})
    EXPECT_NE(shown.find(word), std::string::npos) << word;
  // The mark is the two bytes CC 81. Marks at the very start and after the letter go, while a lone
  // CC at the end is half a mark and must stay, without a read past the end of the string.
  EXPECT_EQ(withoutStressMarks("\u0301а\u0301\xCC"), "а\xCC");
}

TEST(LevelJoinTest, RefusesLayoutsThatDisagreeWithTheText) {
  LevelText t = parse(kSource, "text.txt");
  struct Case {
    const char* layout;
    const char* message;
  };
  // The text has two scrolls, so the cases about keys also place two and fail for the key, not for
  // the count. A layout with no scrolls key counts as placing 0. An image in the layout is refused
  // for scroll 1 because the text already names a different one. The last case is valid JSON, so
  // the refusal comes from joinLevel and not from the JSON parser.
  const Case cases[] = {
      {R"({"scrolls": [{"x": 1}]})", "level3: text.txt has 2 scrolls but layout.json places 1"},
      {R"({"theme": "primal"})", "text.txt has 2 scrolls but layout.json places 0"},
      {R"({"title": "x", "scrolls": [{"x": 1}, {"x": 2}]})", "\"title\" belongs in text.txt"},
      {R"({"questions": [], "scrolls": [{"x": 1}, {"x": 2}]})", "\"questions\" belongs in text.txt"},
      {R"({"scrolls": [{"x": 1}, {"y": 2}]})", "scroll 2: \"x\" must be a number"},
      {R"({"scrolls": [{"x": 1, "title": "A"}, {"x": 2}]})", "scroll 1: \"title\" is not a layout key"},
      {R"({"scrolls": [{"x": 1, "image": "b.png"}, {"x": 2}]})", "scroll 1: the image \"b.png\" differs"},
      {R"([1, 2])", "the layout is not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    try {
      joinLevel(t, ordered_json::parse(c.layout), "level3");
      ADD_FAILURE() << "no error";
    } catch (const JoinError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace orvanta::level_text
