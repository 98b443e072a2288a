/*
 * Pairs an interface event with the clip it plays, as one template for three scenes whose event
 * enums differ. The shared member names let the same table-building code take any of these
 * records.
 */
#pragma once
// The clip records of the three scenes' interface events.
#include "game/audio/zarn_audio_cip.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "game/ui/main_menu_ui_manager.hpp"
#include "game/ui/player_select_ui_manager.hpp"

namespace Korvex {

template <class E>
struct UIAudioClip {
  UIAudioClip() = default;
  explicit UIAudioClip(E uIEvent) : UIEvent(uIEvent) {}
  // The braces give a default-made record the enum's zero value instead of an indeterminate one.
  E UIEvent{};
  ZarnAudioCip ClipSettings;

  static void DeclareFields(Engine::Fields<UIAudioClip>& f) {
    ENGINE_FIELD(f, UIAudioClip::UIEvent);
    ENGINE_FIELD(f, UIAudioClip::ClipSettings);
  }
};

using LevelUIAudioClip = UIAudioClip<LevelUIEvents>;
using MainMenuUIAudioClip = UIAudioClip<MainUIEvents>;
using PlayerSelectUIAudioClip = UIAudioClip<PlayerSelectUIEvents>;

}  // namespace Korvex
