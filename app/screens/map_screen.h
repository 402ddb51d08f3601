// The chapter map: all levels as nodes on one map picture, one row per chapter joined by a glowing
// gold line; a top bar with the title, the total score, the completed count and a back button.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/data/level_data.h"
#include "engine/animation.h"
#include "engine/task.h"
#include "engine/ui.h"

namespace orvanta {

namespace map_screen {

// The map picture's design size.
inline constexpr double kMapWidth = 1391;
inline constexpr double kMapHeight = 1131;
inline constexpr const char* kMapPicture = "assets/images/map.png";

// Every level of the catalogue, chapter after chapter in play order, taken afresh.
std::vector<LevelInfo> flattenLevels();
// The same list built once at first use (the map's nodes, flat index 0-52).
const std::vector<LevelInfo>& kAllLevels();

// Node centres as (x, y) fractions of the map's design size; entry i belongs to kAllLevels()[i].
std::vector<std::pair<double, double>> buildNodeFractions();
const std::vector<std::pair<double, double>>& kNodeFractions();

// The chapter (0-3) of a flat level index; 0 when the catalogue has no such index.
int chapterOf(int flatIndex);

// Flat index ranges [begin, end) of the chapters, the groups of the gold line.
struct ChapterGroup {
  size_t begin, end;
};
inline constexpr ChapterGroup kChapterGroups[] = {{0, 5}, {5, 19}, {19, 37}, {37, 53}};

// The picture of a node in a state, by its chapter index.
std::string nodePicture(LevelType type, int chapterIndex, LevelState state);

}  // namespace map_screen

// One map node.
struct LevelNode {
  LevelInfo levelInfo;
  int chapterIndex = 0;
  std::function<void()> onChanged;  // after the level's screen has gone
  double scale = 1;                 // the node scale
};

class MapScreen;

class LevelNodeState {
 public:
  LevelNodeState(MapScreen& owner, LevelNode widget);
  ~LevelNodeState();
  LevelNodeState(const LevelNodeState&) = delete;
  LevelNodeState& operator=(const LevelNodeState&) = delete;

  LevelNode widget;
  bool hovered = false;
  engine::PointerRegion region;

  // Draws the node into `box` (window coordinates) as the level's stored state says now.
  void build(engine::Frame& f, engine::Rect box);
  // Pushes the level's screen, waits for its route to end, then refreshes the node and the map.
  engine::Task<void> openLevel();

  static constexpr int64_t kHoverMicros = 140'000;
  static constexpr double kHoverScale = 1.18;

 private:
  void rebuild();
  MapScreen& owner_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool locked_ = false;
  engine::Tween hover_{kHoverMicros};  // 0 resting, 1 hovered (glow and scale of open nodes)
  engine::PictureElement picture_;
};

// The glowing line that joins the nodes of each chapter.
struct GoldLinePainter {
  std::vector<engine::Point> points;  // node centres in pixels, in kAllLevels() order
  double mapWidth = 0;
  double scale = 1;

  void paint(engine::Canvas& c) const;
  static void drawGlowSegment(engine::Canvas& c, engine::Point a, engine::Point b, double scale);
  bool shouldRepaint(const GoldLinePainter& old) const { return mapWidth != old.mapWidth || scale != old.scale; }
};

class MapScreen : public engine::Screen, public engine::RouteAware {
 public:
  MapScreen();
  ~MapScreen() override;

  void initState() override;
  void didChangeDependencies() override;
  void build(engine::Frame& f) override;
  void dispose() override;
  std::string debugName() const override { return "MapScreen"; }

  // Rebuilds the map when it is still shown (the progress is read anew).
  void refresh();

  // The node states, in kAllLevels() order (tests).
  LevelNodeState& node(size_t flatIndex) { return *nodes_.at(flatIndex); }
  // Where the last frame placed a node and the back button, in window coordinates.
  engine::Rect nodeRect(size_t flatIndex) const { return nodeRects_.at(flatIndex); }
  engine::Rect backButtonRect() const { return backRect_; }
  double scrollOffset() const { return offset_; }
  double maxScrollOffset() const { return maxOffset_; }

  // The top bar's height for a window width.
  static double topBarHeight(double windowWidth);

 private:
  friend class LevelNodeState;
  void buildTopBar(engine::Frame& f);
  void buildBody(engine::Frame& f, engine::Rect area);
  void buildNode(engine::Frame& f, size_t index, engine::Point centre, double s);
  void paintGoldLine(engine::Frame& f, engine::Rect mapRect, double s, const std::vector<engine::Point>& centres);
  void scrollBy(double dy);
  engine::Task<void> loadMaxScores();

  std::vector<std::unique_ptr<LevelNodeState>> nodes_;
  std::vector<engine::Rect> nodeRects_;
  engine::PictureElement mapPicture_;
  std::optional<GoldLinePainter> linePainter_;
  engine::ImageRef lineLayer_;
  engine::PointerRegion scrollRegion_, barRegion_, backRegion_;
  engine::Rect backRect_;
  double offset_ = 0, maxOffset_ = 0;
  bool subscribed_ = false;
};

using MapScreenState = MapScreen;

}  // namespace orvanta
