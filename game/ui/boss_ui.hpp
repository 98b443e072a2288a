#pragma once
// The HUD's part of a boss fight: the "Warning" banner as a boss enters and the boss's health
// bar (with its name) from its entry until shortly after its death. Listens for any boss
// entering the level (Boss::OnBossEnter).
#include "engine/content/fields.hpp"
#include "engine/scene/routine.hpp"
#include "engine/ui/text.hpp"
#include "game/foundation/singleton.hpp"
#include "game/foundation/zarn_event.hpp"
#include "game/ui/bar_control.hpp"

namespace Korvex {

class Agent;
class Boss;

class BossUI : public Singleton<BossUI> {
 public:
  // Designer-set.
  /// The boss's health bar; its object is shown while a boss fights.
  Engine::Ref<BarControl> BossBar;
  /// The label over the bar that names the boss.
  Engine::Ref<Engine::Text> BossName;
  /// The banner shown as a boss enters.
  Engine::Ref<Engine::Text> Warning;
  /// Seconds the banner stays.
  float WarningStay = 3;
  /// Seconds the banner is lit, then dark, while it blinks; 0 keeps it lit (so do reduced
  /// flashes).
  float WarningBlink = 0.4f;
  /// Seconds the emptied bar stays after the boss's death.
  float BarHideDelay = 1;

  /// Shows the banner, and the bar following `boss`'s health.
  void ShowBoss(Boss& boss);
  bool BarShown() const;
  bool WarningShown() const;

  static void DeclareFields(Engine::Fields<BossUI>& f);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBossEnter(ZarnEventArgs* args);
  void OnBossDestroyStart(ZarnEventArgs*);
  void Unsubscribe();
  Engine::Routine WarningRoutine();
  Engine::Routine HideBarRoutine();

  Engine::Ref<Agent> _boss;
  Engine::RoutineHandle _warning = 0;
  Engine::RoutineHandle _hideBar = 0;
  Engine::Color _lit;
  bool _litKnown = false;
};

}  // namespace Korvex
