#pragma once
// The player's settings, kept between runs.
#include "game/shell/input_method.hpp"

namespace Engine {
template <class C>
class Fields;
}  // namespace Engine

namespace Korvex {

struct ZarnGameSettings {
  /// Decibels, handed to the mixer as they are.
  float MasterVolume = 1;
  /// Decibels: the settings slider's value.
  float MusicVolume = 1;
  /// Decibels: the settings slider's value.
  float SFXVolume = 1;
  InputMethod IMethod = InputMethod::Controls;
  bool AutoFire = false;
  /// The first level has been completed: its steering and fire hint is not shown again.
  bool HintsSeen = false;

  /// The file's members in their order; volumes are brought inside what the sliders give.
  static void DeclareFields(Engine::Fields<ZarnGameSettings>& f);
  bool operator==(const ZarnGameSettings&) const = default;
};

}  // namespace Korvex
