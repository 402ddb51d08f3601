#include "app/data/level_data.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include "app/data/game_bundle.h"

namespace orvanta {

namespace level_data {
namespace {

struct CatalogueRow {
  int number;
  LevelType type;
  const char* title;
};

// Levels 1-12 carry no built-in title: their level files name them.
constexpr LevelType N = LevelType::normal;
constexpr LevelType B = LevelType::boss;
const std::vector<std::vector<CatalogueRow>> kChapters = {
    {{1, N, ""}, {2, N, ""}, {3, N, ""}, {4, N, ""}, {5, B, ""}},
    {{6, N, ""},
     {7, N, ""},
     {8, N, ""},
     {9, N, ""},
     {10, N, ""},
     {11, N, ""},
     {12, N, ""},
     {13, N, "Финикия"},
     {14, N, "Древняя Палестина"},
     {15, N, "Ассирийская держава"},
     {16, N, "Персидское царство"},
     {17, N, "Древняя Индия. Религия и культура"},
     {18, N, "Древний Китай. Религия и культура"},
     {19, B, "БОСС: Страж Пирамид"}},
    {{20, N, "Начало греческой цивилизации"},
     {21, N, "Верования древних греков"},
     {22, N, "Поэмы Гомера"},
     {23, N, "Государство-полис в Древней Греции"},
     {24, N, "Великая греческая колонизация"},
     {25, N, "Северное Причерноморье"},
     {26, N, "Древние Афины и Древняя Спарта"},
     {27, N, "Греко-персидские войны"},
     {28, N, "Афинская демократия"},
     {29, N, "Культура Древней Греции"},
     {30, N, "Повседневная жизнь древних греков"},
     {31, N, "Наука в Древней Греции"},
     {32, N, "Театр в жизни древних греков"},
     {33, N, "Священный огонь Олимпии"},
     {34, N, "Ослабление Эллады. Возвышение Македонии"},
     {35, N, "Походы Александра Македонского на Восток"},
     {36, N, "Культура царства Птолемеев"},
     {37, B, "БОСС: Колосс Эллады"}},
    {{38, N, "Начало римской истории"},
     {39, N, "Семь римских царей"},
     {40, N, "Установление республики"},
     {41, N, "Нравы, обычаи, религия. Завоевание Римом Италии"},
     {42, N, "Пунические войны"},
     {43, N, "Завоевание Восточного Средиземноморья"},
     {44, N, "Гражданские войны"},
     {45, N, "Рабство в Риме"},
     {46, N, "Римское государство в I веке до н. э."},
     {47, N, "Римская империя"},
     {48, N, "Династии римских императоров"},
     {49, N, "Возникновение христианства"},
     {50, N, "Наука и культура Древнего Рима"},
     {51, N, "Быт и досуг римлян"},
     {52, N, "Поздняя империя"},
     {53, B, "БОСС: Конный вождь готов"}},
};

std::vector<ChapterInfo> build() {
  std::vector<ChapterInfo> chapters;
  for (const auto& rows : kChapters) {
    ChapterInfo chapter;
    for (const auto& row : rows) chapter.levels.push_back(LevelInfo{row.number, row.title, row.type});
    chapters.push_back(std::move(chapter));
  }
  return chapters;
}

}  // namespace

std::vector<ChapterInfo>& gameChapters() {
  static std::vector<ChapterInfo> chapters = build();
  return chapters;
}

}  // namespace level_data

namespace {

// The title a level file carries, or nothing when the file cannot name the level: not an object,
// or "title"/"paragraph" present with a value that is not text.
std::optional<std::string> titleFromLevelFile(const std::string& text) {
  auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  auto title = doc.find("title");
  auto paragraph = doc.find("paragraph");
  if (title != doc.end() && !title->is_string()) return std::nullopt;
  if (paragraph != doc.end() && !paragraph->is_string()) return std::nullopt;
  if (title == doc.end()) return std::string();
  return title->get<std::string>();
}

}  // namespace

engine::Task<void> LevelMetadata::load() {
  auto assets = game_bundle::gameAssets;
  if (!assets) co_return;
  // Every file is asked for at once, so the workers read them side by side instead of one round
  // trip each; the titles are then taken in order.
  std::vector<std::pair<std::string*, engine::Task<std::string>>> reads;
  for (auto& chapter : level_data::gameChapters())
    for (auto& level : chapter.levels)
      reads.emplace_back(&level.title,
                         assets->loadString("assets/levels/level" + std::to_string(level.number) + ".json"));
  for (auto& [title, reading] : reads) {
    std::string text;
    try {
      text = co_await reading;
    } catch (...) {
      continue;  // a missing or unreadable file keeps the built-in title
    }
    auto found = titleFromLevelFile(text);
    if (found && !found->empty()) *title = std::move(*found);
  }
}

}  // namespace orvanta
