// The game's last screen: a self-running scene of the game's characters, over it the nickname
// dialog and then the online score table, and a button back to the main menu.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data/score_service.h"
#include "app/screens/finale_dialogs.h"
#include "app/screens/finale_painter.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/task.h"
#include "engine/ui.h"

namespace orvanta {

namespace finale_screen {
enum class Stage { nick, board };
}

class FinaleScreenState;

// The element: no fields of its own.
struct FinaleScreen {
  std::unique_ptr<FinaleScreenState> createScreen() const;
};

class FinaleScreenState : public engine::Screen {
 public:
  using Json = nlohmann::ordered_json;
  using Walkers = std::vector<finale_screen::Walker>;
  using Slots = std::vector<finale_screen::ShooterSlot>;
  using Projectiles = std::vector<finale_screen::Projectile>;

  FinaleScreenState();
  ~FinaleScreenState() override;

  std::optional<engine::EventLoop::Id> ticker;
  int64_t lastElapsed = 0;
  double time = 0;
  engine::ImageRef background, label, stone;
  std::shared_ptr<Walkers> walkers = std::make_shared<Walkers>();
  std::shared_ptr<Slots> slots = std::make_shared<Slots>();
  std::shared_ptr<Projectiles> projectiles = std::make_shared<Projectiles>();
  finale_screen::Stage stage = finale_screen::Stage::nick;
  std::optional<int> score;  // taken at the first build
  std::unique_ptr<finale_screen::TextController> nickCtrl;
  finale_screen::FocusNode focusNode;
  std::optional<ScoreTable> scoreTable;
  std::optional<std::string> errorText;
  bool sending = false;
  engine::SeededRandom random{kSeed};
  double releaseTimer = 0;

  static constexpr uint64_t kSeed = 20260820;

  void initState() override;
  void build(engine::Frame& f) override;
  void dispose() override;
  bool onKey(const engine::KeyEvent& e) override;
  bool onTextInput(const std::string& text) override;
  std::string debugName() const override { return "FinaleScreen"; }

  // The scene.
  void start();
  engine::Task<void> loadEverything();
  static engine::Task<engine::ImageRef> tryLoadImage(std::string path);
  static engine::Task<std::vector<Json>> loadCatalogEntries();
  static engine::Task<std::optional<finale_screen::ActorDef>> walkDefOf(std::string type, Json textures, Json props);
  static engine::Task<std::optional<finale_screen::ShooterDef>> shooterDefOf(std::string type, Json textures,
                                                                            Json props);
  static double groundOffset(const Json& props);
  void spawnSlots(const std::vector<finale_screen::ShooterDef>& defs);
  void spawnWalkers(const std::vector<finale_screen::ActorDef>& defs);
  void releaseWalker(bool startInside = false);
  static double walkerWidth(const finale_screen::Walker& w);
  void onTick(int64_t elapsedMicros);
  void update(double dt);
  void updateWalker(finale_screen::Walker& w, double dt);
  void releaseNext(double dt);
  void updateSlot(finale_screen::ShooterSlot& slot, double dt);
  void launchProjectile(const finale_screen::ShooterSlot& slot);
  FinalePainter painter() const;

  // The nickname and the score.
  finale_screen::TextController& nick();
  int totalScore();
  void onNickSaved();
  engine::Task<void> sendScore();
  void goToMenu();

  // Where the dialogs stand in a window of the given size.
  static engine::Affine dialogArea(engine::Rect designRect, double sx, double sy);
  static engine::Rect nickDialogRect() { return engine::Rect::ltrb(319, 450, 1023, 727); }
  static engine::Rect boardRect() { return engine::Rect::ltrb(455, 129, 1084, 364); }
  // Parts placed by the last frame (tests point at them).
  finale_screen::NickParts& nickParts() { return *nickParts_; }
  finale_screen::FinaleButtonState& menuButton() { return *menuButton_; }
  engine::PointerRegion& retryLink() { return retry_; }
  // Longest server message kept for the status line.
  static constexpr size_t kMaxErrorChars = 200;

 private:
  // A full-window picture scaled once per window size: stretching it at every frame costs more
  // than a frame has.
  struct Fitted {
    engine::ImageRef source, scaled;
    int width = 0, height = 0;
    engine::ImageRef at(const engine::ImageRef& picture, int w, int h);
  };
  Fitted fittedBackground_, fittedOverlay_;
  std::unique_ptr<finale_screen::NickParts> nickParts_;
  std::unique_ptr<finale_screen::FinaleButtonState> menuButton_;
  engine::PointerRegion retry_;
};

}  // namespace orvanta
