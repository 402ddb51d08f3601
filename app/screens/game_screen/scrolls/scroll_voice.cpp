// Recorded scroll readings: one player per game screen, at most one reading at a time.
#include "app/audio/music.h"
#include "app/data/audio_settings.h"
#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta {

engine::Task<void> GameEngineState::toggleScrollVoice(std::shared_ptr<GScroll> scroll) {
  if (!scroll || !scroll->voice) co_return;
  auto alive = liveness();
  const bool watched = mounted();
  auto gone = [this, alive, watched] { return (watched && !*alive) || disposed(); };

  const bool wasPlaying = voiceScrollId == scroll->id;
  auto stop = stopScrollVoice();
  co_await stop;
  if (wasPlaying) co_return;  // the button acted as "Стоп"

  auto load = music::audioSource(*scroll->voice);
  auto source = co_await load;
  // A player made after the screen's disposal would never be disposed and would play on.
  if (!source || gone()) co_return;

  if (!voicePlayer) voicePlayer = std::make_shared<engine::AudioPlayer>();
  auto player = voicePlayer;
  bool failed = false;
  try {
    auto context = player->setAudioContext(music::gameAudioContext);
    co_await context;
    auto release = player->setReleaseMode(engine::ReleaseMode::stop);
    co_await release;
    auto volume = player->setVolume(AudioSettings::voiceVolume);
    co_await volume;
    // The subscription belongs to the state, so these never outlive it.
    voiceCompleteSub = player->onComplete([this] { resetVoiceState(); },
                                          [this](const std::string&) { resetVoiceState(); });
    auto play = player->play(*source);
    co_await play;
  } catch (...) {
    failed = true;
  }
  if (gone()) co_return;
  if (failed) {
    auto cleanup = stopScrollVoice();
    co_await cleanup;
    co_return;
  }
  setState([&] { voiceScrollId = scroll->id; });
}

engine::Task<void> GameEngineState::stopScrollVoice() {
  auto alive = liveness();
  const bool watched = mounted();
  if (voiceCompleteSub) {
    voiceCompleteSub->cancel();
    voiceCompleteSub.reset();
  }
  if (voicePlayer) {
    auto player = voicePlayer;
    try {
      auto stop = player->stop();
      co_await stop;
    } catch (...) {
    }
    if (watched && !*alive) co_return;  // the screen went away meanwhile
  }
  resetVoiceState();
}

void GameEngineState::resetVoiceState() {
  if (!voiceScrollId) return;
  if (mounted()) {
    setState([&] { voiceScrollId.reset(); });
  } else {
    voiceScrollId.reset();
  }
}

}  // namespace orvanta
