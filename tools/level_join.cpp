#include "tools/level_join.h"

#include <fstream>
#include <sstream>

namespace orvanta::level_text {

using nlohmann::ordered_json;

ordered_json joinLevel(const LevelText& text, const ordered_json& layout, const std::string& folderName) {
  const std::string where = folderName + "/layout.json: ";
  if (!layout.is_object()) throw JoinError(where + "the layout is not a JSON object");
  for (const char* key : {"title", "paragraph", "questions", "scrollsTotal"})
    if (layout.contains(key)) throw JoinError(where + "\"" + key + "\" belongs in text.txt, not in the layout");

  const ordered_json noScrolls = ordered_json::array();
  const ordered_json& places = layout.contains("scrolls") ? layout["scrolls"] : noScrolls;
  if (!places.is_array()) throw JoinError(where + "\"scrolls\" is not a list");
  if (places.size() != text.scrolls.size())
    throw JoinError(folderName + ": text.txt has " + std::to_string(text.scrolls.size()) +
                    " scrolls but layout.json places " + std::to_string(places.size()));

  ordered_json scrolls = ordered_json::array();
  for (size_t i = 0; i < places.size(); ++i) {
    const ordered_json& p = places[i];
    const std::string at = where + "scroll " + std::to_string(i + 1) + ": ";
    if (!p.is_object()) throw JoinError(at + "not an object");
    for (const auto& [key, value] : p.items())
      if (key != "x" && key != "y" && key != "image")
        throw JoinError(at + "\"" + key + "\" is not a layout key (a scroll's layout takes x, y and image)");
    if (!p.contains("x") || !p["x"].is_number()) throw JoinError(at + "\"x\" must be a number");
    if (p.contains("y") && !p["y"].is_number()) throw JoinError(at + "\"y\" must be a number");
    if (p.contains("image") && !p["image"].is_string()) throw JoinError(at + "\"image\" must be a string");
    const Scroll& s = text.scrolls[i];
    std::string image = s.image;
    if (p.contains("image")) {
      const std::string placed = p["image"].get<std::string>();
      if (!image.empty() && image != placed)
        throw JoinError(at + "the image \"" + placed + "\" differs from text.txt's \"" + image + "\"");
      image = placed;
    }
    ordered_json out;
    out["id"] = level_text::levelId(folderName) + "-" + std::to_string(i + 1);
    out["x"] = p["x"];
    if (p.contains("y")) out["y"] = p["y"];
    out["title"] = withoutStressMarks(s.title);
    out["text"] = withoutStressMarks(s.text);
    out["voice"] = voicePath(folderName, i + 1);
    if (!image.empty()) out["image"] = image;
    scrolls.push_back(std::move(out));
  }

  ordered_json level;
  level["title"] = withoutStressMarks(text.title);
  if (text.paragraph) level["paragraph"] = withoutStressMarks(*text.paragraph);
  for (const auto& [key, value] : layout.items()) level[key] = key == "scrolls" ? scrolls : value;
  if (!layout.contains("scrolls") && !scrolls.empty()) level["scrolls"] = scrolls;
  level["scrollsTotal"] = text.scrolls.size();
  ordered_json questions = ordered_json::array();
  for (const Question& q : text.questions) {
    std::vector<std::string> options;
    for (const std::string& o : q.options) options.push_back(withoutStressMarks(o));
    questions.push_back(
        ordered_json{{"text", withoutStressMarks(q.text)}, {"options", options}, {"correct", q.correct}});
  }
  level["questions"] = std::move(questions);
  return level;
}

std::string generateLevelFile(const std::filesystem::path& dir) {
  const std::string name = dir.filename().string();
  LevelText text = parseFile(dir / "text.txt");
  std::ifstream in(dir / "layout.json", std::ios::binary);
  if (!in) throw JoinError((dir / "layout.json").string() + ": cannot read the file");
  ordered_json layout;
  try {
    layout = ordered_json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw JoinError((dir / "layout.json").string() + ": " + e.what());
  }
  return joinLevel(text, layout, name).dump(2, ' ', false) + "\n";
}

}  // namespace orvanta::level_text
