#pragma once
// The main menu's challenge screen: the endless level from the day's seed (the same for every
// player on one UTC date) or from a seed the player enters, by keyboard digits or the - and +
// buttons, with the top ten scores of the seed shown.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/ui/ui.hpp"
#include "game/foundation/singleton.hpp"

namespace Korvex {

class ChallengeMenu : public Engine::Component {
 public:
  /// On the main menu's screen: opens this screen.
  Engine::Ref<Engine::Button> OpenButton;
  /// Required: the screen, hidden until opened.
  Engine::Ref<Engine::RectTransform> ChallengeCanvas;
  Engine::Ref<Engine::Button> DailyButton;
  /// "Today (2026-12-24): seed 123456789".
  Engine::Ref<Engine::Text> DailyText;
  Engine::Ref<Engine::Text> SeedText;
  Engine::Ref<Engine::Button> LessButton;
  Engine::Ref<Engine::Button> MoreButton;
  Engine::Ref<Engine::Button> PlaySeedButton;
  /// The top ten of the seed entered, one line each.
  Engine::Ref<Engine::Text> ScoresText;
  Engine::Ref<Engine::Button> BackButton;

  void Open();
  void Back();
  /// The endless level from today's seed, or from the seed entered.
  void PlayDaily();
  void PlaySeed();
  /// One down or up, staying within 0 and the largest seed.
  void Less();
  void More();
  /// Typed digits: the first after opening starts a new number; nine digits at most.
  void Type(char digit);

  uint64_t EnteredSeed() const { return _seed; }

  static void DeclareFields(Engine::Fields<ChallengeMenu>& f);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show();
  void Play(uint64_t seed);

  uint64_t _seed = 0;
  bool _typing = false;  // a digit was typed since the screen opened
};

}  // namespace Korvex
