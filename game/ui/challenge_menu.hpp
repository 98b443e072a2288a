#pragma once
// The main menu's challenge screen: the endless level from the day's seed (the same for every
// player on one UTC date) or from a seed the player enters, by keyboard digits or the - and +
// buttons, with the top ten scores of the seed shown. Where the front end plays replays in place,
// the selected score's replay can be watched; the game comes back here afterwards.
#include <cstdint>
#include <optional>
#include <string>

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
  /// Above the scores: what they are, or why a replay could not be watched.
  Engine::Ref<Engine::Text> ScoresCaption;
  /// The row that watches the selected score and moves the selection; hidden where replays
  /// cannot be watched.
  Engine::Ref<Engine::RectTransform> WatchRow;
  Engine::Ref<Engine::Button> WatchButton;
  Engine::Ref<Engine::Button> PreviousEntryButton;
  Engine::Ref<Engine::Button> NextEntryButton;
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
  /// The selected score's replay, played by the front end (the file is checked first).
  void Watch();
  void PreviousEntry();
  void NextEntry();

  uint64_t EnteredSeed() const { return _seed; }
  /// The score Watch plays, counted from 0 (the best).
  int SelectedEntry() const { return _selected; }
  /// What the scores' caption says now.
  std::string Caption() const;

  static void DeclareFields(Engine::Fields<ChallengeMenu>& f);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show();
  void Play(uint64_t seed);
  void OpenAt(uint64_t seed);
  void SeedChanged(uint64_t seed);
  /// Entries in the seed's table.
  int Entries() const;

  uint64_t _seed = 0;
  int _selected = 0;
  std::string _caption;                 // the caption as the content has it
  std::string _problem;                 // shown in the caption until the seed changes
  std::optional<uint64_t> _returnSeed;  // opened at the first update, after the other menus
  bool _typing = false;                 // a digit was typed since the screen opened
};

}  // namespace Korvex
