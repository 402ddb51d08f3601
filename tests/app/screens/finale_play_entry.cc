// The entry of a test build of the app for the finale's play test. It starts the game exactly as
// the real entry does, with two differences a test needs: the score table is the loopback server
// the test names, and once the menu shows, the last level is opened and its player put at the
// exit's door (walking a boss level by remote keys is not practical). From there the real world
// step runs the exit, the run-away and the completion into the finale. It prints what it sees, so
// the test can follow: "play: level", "play: at exit", "play: finale", "play: board <nicks>".
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/data/level_data.h"
#include "app/data/score_service.h"
#include "app/main.h"
#include "app/screens/finale_screen.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/game_screen.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "engine/loop.h"

namespace {

using namespace orvanta;

void say(const std::string& line) {
  std::printf("play: %s\n", line.c_str());
  std::fflush(stdout);
}

struct Driver {
  bool opened = false, placed = false, finale = false, board = false;

  void step() {
    auto app = main::appState();
    if (!app || !app->mounted()) return;
    engine::Navigator& nav = app->navigator();
    engine::Screen& top = nav.top()->screen();
    if (!opened && nav.depth() == 1) {
      opened = true;
      const LevelInfo last = level_data::gameChapters().back().levels.back();
      nav.push(GameScreen{last}.createScreen(), engine::RouteOptions::fade(400'000));
      say("level " + std::to_string(last.number));
      return;
    }
    if (auto* g = dynamic_cast<GameEngineState*>(&top)) {
      if (!placed && g->levelBuilt && g->spritesReady && g->layoutReady && !g->examOpen) {
        placed = true;
        if (g->mammoth) g->mammoth->dead = true;
        game_screen::placePlayerOnTerrain(*g, game_screen::caveEndTriggerX(*g) - g->scaledSpriteW / 2 + 4);
        say("at exit");
      }
      return;
    }
    if (auto* f = dynamic_cast<FinaleScreenState*>(&top)) {
      if (!finale) {
        finale = true;
        say("finale");
      }
      if (!board && f->scoreTable) {
        board = true;
        std::string nicks;
        for (const ScoreEntry& e : f->scoreTable->top) nicks += e.nick + "|";
        say("board " + nicks);
      }
    }
  }
};

Driver& driver() {
  static Driver d;
  return d;
}

void tick() {
  driver().step();
  engine::loop().addTimer(100'000, tick);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void orvanta_app_main(int argc, const char* const* argv) {
  if (const char* url = std::getenv("ORVANTA_PLAY_SCORE_SERVER")) ScoreService::setBaseUrl(url);
  std::vector<std::string> args(argv, argv + argc);
  orvanta::main::main(args);
  engine::loop().addTimer(100'000, tick);
}
