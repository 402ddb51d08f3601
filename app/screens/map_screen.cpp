#include "app/screens/map_screen.h"

#include <algorithm>
#include <cmath>

#include "app/data/level_progress.h"
#include "app/data/score_rules.h"
#include "app/main.h"
#include "app/screens/game_screen/model/game_screen.h"
#include "app/screens/menu_screen.h"
#include "app/widgets/button_behavior.h"
#include "engine/cairo_canvas.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/text.h"

namespace orvanta {

using engine::Color;
using engine::Point;
using engine::Rect;

namespace {

constexpr Color kGold(0xFFFFD700);
constexpr Color kPaleGold(0xFFFFE9A8);
constexpr Color kDeepGold(0xFFD4A017);

// Material Icons code points.
constexpr const char* kIconBack = "\uE5C4";
constexpr const char* kIconMap = "\uE55B";
constexpr const char* kIconStar = "\uE838";
constexpr const char* kIconTrophy = "\uEA23";

struct Row {
  double x0, y0, band;
  int nodes;
};
// One row per chapter; every row ends at 0.93 of the map's width.
constexpr Row kRows[] = {{50, 130, 150, 5}, {30, 420, 130, 14}, {15, 710, 130, 18}, {120, 990, 130, 16}};
constexpr double kRowEnd = 1293.63;

engine::TextStyle iconStyle(double size, Color color) {
  engine::TextStyle s;
  s.family = "Material Icons";
  s.size = size;
  s.color = color;
  return s;
}

// Draws a laid-out text with its box centred on a point.
void drawCentred(engine::Canvas& c, const engine::TextLayout& l, Point centre) {
  c.drawText(l, Point{centre.x - l.size().width / 2, centre.y - l.size().height / 2});
}

}  // namespace

// ---- catalogue order and layout ----

namespace map_screen {

std::vector<LevelInfo> flattenLevels() {
  std::vector<LevelInfo> out;
  for (const ChapterInfo& chapter : level_data::gameChapters())
    out.insert(out.end(), chapter.levels.begin(), chapter.levels.end());
  return out;
}

const std::vector<LevelInfo>& kAllLevels() {
  static const std::vector<LevelInfo> levels = flattenLevels();
  return levels;
}

std::vector<std::pair<double, double>> buildNodeFractions() {
  // One seed always gives the same draws, so the map looks the same in every run.
  engine::SeededRandom random(42);
  std::vector<std::pair<double, double>> out;
  for (const Row& row : kRows) {
    const double start = row.x0 + 50;
    for (int j = 0; j < row.nodes; ++j) {
      const double x = row.nodes > 1 ? start + j * (kRowEnd - start) / (row.nodes - 1) : start;
      double y;
      if (j == row.nodes - 1)
        y = row.y0 + row.band * 0.5;  // the boss level, on the row's middle line
      else
        y = row.y0 + row.band * (0.2 + 0.6 * random.nextDouble());
      out.emplace_back(x / kMapWidth, y / kMapHeight);
    }
  }
  return out;
}

const std::vector<std::pair<double, double>>& kNodeFractions() {
  static const std::vector<std::pair<double, double>> fractions = buildNodeFractions();
  return fractions;
}

int chapterOf(int flatIndex) {
  size_t sum = 0;
  const auto& chapters = level_data::gameChapters();
  for (size_t c = 0; c < chapters.size(); ++c) {
    sum += chapters[c].levels.size();
    if (flatIndex >= 0 && static_cast<size_t>(flatIndex) < sum) return static_cast<int>(c);
  }
  return 0;
}

std::string nodePicture(LevelType type, int chapterIndex, LevelState state) {
  const int c = std::clamp(chapterIndex, 0, 3);
  if (type == LevelType::boss) {
    static const char* const open[] = {"map_boss_1", "map_boss_2", "map_boss_3", "map_boss_4"};
    static const char* const locked[] = {"map_boss_1", "map_boss_2_d", "map_boss_3_d", "map_boss_4_d"};
    return std::string("assets/images/") + (state == LevelState::locked ? locked[c] : open[c]) + ".png";
  }
  if (state == LevelState::locked) return "assets/images/map_d.png";
  static const char* const open[] = {"map_1", "map_1", "map_2", "map_3"};
  return std::string("assets/images/") + open[c] + (state == LevelState::completed ? "_c" : "") + ".png";
}

}  // namespace map_screen

// ---- node ----

LevelNodeState::LevelNodeState(MapScreen& owner, LevelNode w) : widget(std::move(w)), owner_(owner) {
  region.onEnter = [this] {
    hovered = true;
    rebuild();
  };
  region.onExit = [this] {
    hovered = false;
    rebuild();
  };
  region.onTap = [this] {
    if (!locked_) engine::unawaited(openLevel());
  };
}

LevelNodeState::~LevelNodeState() { *alive_ = false; }

void LevelNodeState::rebuild() {
  hover_.setTarget(hovered && !locked_ ? 1.0 : 0.0);
  engine::loop().requestFrame();
}

void LevelNodeState::build(engine::Frame& f, Rect box) {
  const double s = widget.scale;
  const int number = widget.levelInfo.number;
  const bool boss = widget.levelInfo.type == LevelType::boss;
  const LevelState state = LevelProgress::stateOf(number);
  locked_ = state == LevelState::locked;
  hover_.setTarget(hovered && !locked_ ? 1.0 : 0.0);
  // A locked node keeps its size and shows no glow whatever the pointer does.
  const double t = locked_ ? 0.0 : hover_.value();
  auto& c = f.canvas;

  const Point centre = box.center();
  const double k = 1 + (kHoverScale - 1) * t;
  c.save();
  c.translate(centre.x, centre.y);
  c.scale(k, k);
  c.translate(-centre.x, -centre.y);

  if (!locked_) {
    const double rest = state == LevelState::completed ? 0.8 : 0.55;
    const double a = rest + (1 - rest) * t;
    const double spread = (5 + 5 * t) * s, blur = (20 + 10 * t) * s;
    struct Shadow {
      Color color;
      double spread, blur;
    };
    for (const Shadow& sh : {Shadow{kGold.withOpacity(a), spread, blur},
                             Shadow{Color(0xFFFFC800).withOpacity(a * 0.45), spread * 0.5, blur * 1.8}}) {
      engine::Paint p = engine::Paint::fill(sh.color);
      p.blurSigma = engine::blurRadiusToSigma(sh.blur);
      if (boss)
        c.drawRRect(box.inflated(sh.spread), 12 * s + sh.spread, p);
      else
        c.drawCircle(centre, box.w / 2 + sh.spread, p);
    }
  }

  picture_.paint(c, map_screen::nodePicture(widget.levelInfo.type, widget.chapterIndex, state), box, 1.0,
                 engine::FilterQuality::medium);

  if (!boss) {
    engine::TextStyle st;
    st.size = (number < 10 ? 18 : 16) * s;
    st.weight = 700;
    st.color = locked_ ? Color(0xFFFFFFFF).withOpacity(0.38) : Color(0xFFFFFFFF);
    st.shadows = {engine::TextShadow{Color(0xFF000000).withOpacity(0.87), Point{0, s}, 5 * s}};
    engine::TextLayout label(std::to_string(number), st);
    drawCentred(c, label, centre);
  }

  // The share of the best possible score, once there is a score to compare.
  const int score = LevelProgress::scoreOf(number);
  if (state == LevelState::completed || score > 0) {
    if (auto percent = LevelMaxScore::percentOf(number, score)) {
      engine::TextStyle st;
      st.size = 11 * s;
      st.weight = 700;
      st.height = 1.2;
      st.color = kPaleGold;
      engine::TextLayout label(std::to_string(*percent) + "%", st);
      const double w = label.size().width + 12 * s, h = label.size().height + 4 * s;
      const double bottom = boss ? box.bottom() - 2 * s : box.bottom() + 16 * s;
      const Rect badge{centre.x - w / 2, bottom - h, w, h};
      c.drawRRect(badge, 9 * s, engine::Paint::fill(Color(0xFF000000).withOpacity(0.72)));
      c.drawRRect(badge, 9 * s, engine::Paint::stroke(kDeepGold, 1));
      drawCentred(c, label, badge.center());
    }
  }
  c.restore();

  region.cursor = locked_ ? engine::Cursor::basic : engine::Cursor::click;
  f.region(box, region);
}

engine::Task<void> LevelNodeState::openLevel() {
  auto alive = alive_;
  GameScreen screen{widget.levelInfo};
  engine::Route& route = owner_.navigator().push(screen.createScreen(), fadeTransitionBuilder(400'000));
  // The route ends when the game screen is popped or replaced by the next level.
  engine::Task<std::any> ended = route.popped();
  co_await ended;
  if (!*alive) co_return;
  rebuild();
  if (widget.onChanged) widget.onChanged();
}

// ---- gold line ----

void GoldLinePainter::drawGlowSegment(engine::Canvas& c, Point a, Point b, double s) {
  struct Stroke {
    Color color;
    double width, sigma;
  };
  const Stroke strokes[] = {
      {kGold.withOpacity(0.2), 28 * s, 16 * s},
      {kGold.withOpacity(0.5), 14 * s, 5 * s},
      {Color(0xFFFFCC00), 7 * s, 0},
      {Color(0xFFFFFDE7).withOpacity(0.85), 2.5 * s, 0},
  };
  for (const Stroke& st : strokes) {
    engine::Paint p = engine::Paint::stroke(st.color, st.width);
    p.cap = engine::StrokeCap::round;
    p.blurSigma = st.sigma;
    c.drawLine(a, b, p);
  }
}

void GoldLinePainter::paint(engine::Canvas& c) const {
  for (const auto& g : map_screen::kChapterGroups)
    for (size_t i = g.begin; i + 1 < g.end && i + 1 < points.size(); ++i) drawGlowSegment(c, points[i], points[i + 1], scale);
}

// ---- map ----

MapScreen::MapScreen() = default;
MapScreen::~MapScreen() { dispose(); }

void MapScreen::initState() {
  const auto& levels = map_screen::kAllLevels();
  nodes_.clear();
  for (size_t i = 0; i < levels.size(); ++i) {
    LevelNode w{levels[i], map_screen::chapterOf(static_cast<int>(i)), [this] { refresh(); }, 1.0};
    nodes_.push_back(std::make_unique<LevelNodeState>(*this, std::move(w)));
    // The wheel scrolls the map also over a node.
    nodes_.back()->region.onScroll = [this](double, double dy) { scrollBy(dy); };
  }
  nodeRects_.assign(levels.size(), Rect{});

  scrollRegion_.onScroll = [this](double, double dy) { scrollBy(dy); };
  backRegion_.cursor = engine::Cursor::click;
  backRegion_.onEnter = backRegion_.onExit = [] { engine::loop().requestFrame(); };
  backRegion_.onTap = [this] {
    if (mounted()) navigator().popRoute(route());
  };

  engine::unawaited(loadMaxScores());
}

engine::Task<void> MapScreen::loadMaxScores() {
  auto alive = liveness();
  std::vector<int> numbers;
  for (const LevelInfo& l : map_screen::kAllLevels()) numbers.push_back(l.number);
  try {
    auto all = LevelMaxScore::computeAll(std::move(numbers));
    co_await all;
  } catch (...) {
    // Without best scores the badges stay away.
    co_return;
  }
  if (*alive) refresh();
}

void MapScreen::didChangeDependencies() {
  if (!subscribed_ && route() && !route()->options().modal) {
    main::routeObserver().subscribe(this, route());
    subscribed_ = true;
  }
}

void MapScreen::dispose() {
  if (subscribed_) main::routeObserver().unsubscribe(this);
  subscribed_ = false;
  nodes_.clear();
  lineLayer_.reset();
}

void MapScreen::refresh() {
  if (mounted()) setState(nullptr);
}

double MapScreen::topBarHeight(double windowWidth) {
  return 64 * std::min(windowWidth / map_screen::kMapWidth, 1.0);
}

void MapScreen::scrollBy(double dy) {
  const double next = std::clamp(offset_ + dy, 0.0, maxOffset_);
  if (next == offset_) return;
  offset_ = next;
  markNeedsBuild();
}

void MapScreen::build(engine::Frame& f) {
  f.canvas.drawRect(Rect{0, 0, f.size.width, f.size.height}, engine::Paint::fill(0xFF000000));
  const double bar = topBarHeight(f.size.width);
  buildBody(f, Rect{0, bar, f.size.width, std::max(0.0, f.size.height - bar)});
  buildTopBar(f);
}

void MapScreen::buildBody(engine::Frame& f, Rect area) {
  const double W = area.w;
  const double H = W * map_screen::kMapHeight / map_screen::kMapWidth;
  // Nodes never grow beyond their design size; the picture can.
  const double s = std::min(W / map_screen::kMapWidth, 1.0);
  maxOffset_ = std::max(0.0, H - area.h);
  offset_ = std::clamp(offset_, 0.0, maxOffset_);
  if (W <= 0 || area.h <= 0) return;

  auto& c = f.canvas;
  c.save();
  c.clipRect(area);
  f.region(area, scrollRegion_);
  const Rect mapRect{area.x, area.y - offset_, W, H};
  mapPicture_.paint(c, map_screen::kMapPicture, mapRect, 1.0, engine::FilterQuality::medium);

  const auto& fractions = map_screen::kNodeFractions();
  std::vector<Point> centres;
  centres.reserve(fractions.size());
  for (const auto& [fx, fy] : fractions) centres.push_back(Point{fx * W, fy * H});
  paintGoldLine(f, mapRect, s, centres);

  for (size_t i = 0; i < nodes_.size() && i < centres.size(); ++i)
    buildNode(f, i, Point{mapRect.x + centres[i].x, mapRect.y + centres[i].y}, s);
  c.restore();
}

void MapScreen::paintGoldLine(engine::Frame& f, Rect mapRect, double s, const std::vector<Point>& centres) {
  GoldLinePainter painter{centres, mapRect.w, s};
  // The line lives on a layer of its own: it is drawn again only when the map's size changes.
  if (!lineLayer_ || !linePainter_ || painter.shouldRepaint(*linePainter_)) {
    const int w = static_cast<int>(std::ceil(mapRect.w)), h = static_cast<int>(std::ceil(mapRect.h));
    engine::CairoCanvas layer(std::max(1, w), std::max(1, h));
    painter.paint(layer);
    lineLayer_ = layer.snapshot("map gold line");
  }
  linePainter_ = std::move(painter);
  f.canvas.drawImage(*lineLayer_, Rect{mapRect.x, mapRect.y, double(lineLayer_->width()), double(lineLayer_->height())},
                     engine::Paint::fill(0xFF000000));
}

void MapScreen::buildNode(engine::Frame& f, size_t index, Point centre, double s) {
  LevelNodeState& node = *nodes_[index];
  node.widget.scale = s;
  const bool boss = node.widget.levelInfo.type == LevelType::boss;
  const double w = (boss ? 160 : 46) * s, h = (boss ? 120 : 46) * s;
  const Rect box{centre.x - w / 2, centre.y - h / 2, w, h};
  nodeRects_[index] = box;
  node.build(f, box);
}

void MapScreen::buildTopBar(engine::Frame& f) {
  auto& c = f.canvas;
  const double t = std::min(f.size.width / map_screen::kMapWidth, 1.0);
  const double h = 64 * t;
  const Rect bar{0, 0, f.size.width, h};
  c.drawRect(bar, engine::Paint::fill(Color(0xFF000000).withOpacity(0.7)));
  c.drawRect(Rect{0, h - 1, f.size.width, 1}, engine::Paint::fill(kDeepGold));
  // The bar takes the pointer so that nodes scrolled under it do not react.
  f.region(bar, barRegion_);
  const double mid = h / 2;

  // Back button.
  double x = 8 * t;
  const double backSize = 44 * t;
  backRect_ = Rect{x, mid - backSize / 2, backSize, backSize};
  if (backRegion_.hovered()) c.drawCircle(backRect_.center(), backSize / 2, engine::Paint::fill(kGold.withOpacity(0.15)));
  engine::TextLayout back(kIconBack, iconStyle(24 * t, kGold));
  drawCentred(c, back, backRect_.center());
  f.region(backRect_, backRegion_);
  x = backRect_.right() + 8 * t;

  // Map icon and title.
  engine::TextLayout mapIcon(kIconMap, iconStyle(28 * t, kGold));
  drawCentred(c, mapIcon, Point{x + 14 * t, mid});
  x += 28 * t + 10 * t;
  engine::TextStyle title;
  title.size = 22 * t;
  title.weight = 700;
  title.letterSpacing = 4 * t;
  title.color = kGold;
  engine::TextLayout titleText("КАРТА УРОВНЕЙ", title);
  c.drawText(titleText, Point{x, mid - titleText.size().height / 2});

  // Pills from the right edge: progress, then score to its left.
  int completed = 0, all = 0;
  for (const ChapterInfo& chapter : level_data::gameChapters())
    for (const LevelInfo& l : chapter.levels) {
      ++all;
      if (LevelProgress::stateOf(l.number) == LevelState::completed) ++completed;
    }
  struct Pill {
    const char* icon;
    Color iconColor;
    std::string text;
    Color textColor;
  };
  const Pill pills[] = {
      {kIconTrophy, kGold, std::to_string(completed) + " / " + std::to_string(all), kGold},
      {kIconStar, kPaleGold, std::to_string(LevelProgress::totalScore()), kPaleGold},
  };
  double right = f.size.width - 16 * t;
  for (const Pill& p : pills) {
    engine::TextLayout icon(p.icon, iconStyle(18 * t, p.iconColor));
    engine::TextStyle st;
    st.size = 15 * t;
    st.weight = 700;
    st.color = p.textColor;
    engine::TextLayout text(p.text, st);
    const double padX = 12 * t, gap = 6 * t;
    const double w = padX + 18 * t + gap + text.size().width + padX;
    const double ph = std::max(18 * t, text.size().height) + 12 * t;
    const Rect pill{right - w, mid - ph / 2, w, ph};
    c.drawRRect(pill, 20 * t, engine::Paint::fill(Color(0xFF000000).withOpacity(0.38)));
    c.drawRRect(pill, 20 * t, engine::Paint::stroke(kDeepGold.withOpacity(0.6), 1));
    drawCentred(c, icon, Point{pill.x + padX + 9 * t, mid});
    c.drawText(text, Point{pill.x + padX + 18 * t + gap, mid - text.size().height / 2});
    right = pill.x - 10 * t;
  }

  if (backRegion_.hovered()) {
    // The back button's tooltip.
    engine::TextStyle st;
    st.size = 12;
    st.color = Color(0xFFFFFFFF);
    engine::TextLayout tip("Назад", st);
    const Rect box{backRect_.x, backRect_.bottom() + 6, tip.size().width + 16, tip.size().height + 8};
    c.drawRRect(box, 4, engine::Paint::fill(Color(0xE6303030)));
    c.drawText(tip, Point{box.x + 8, box.y + 4});
  }
}

}  // namespace orvanta
