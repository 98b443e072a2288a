#pragma once
// What the interfaces ask of the music and the adverts: the scene's audio manager and the
// application's ads controller. Each call does nothing when there is no such service (a level
// opened on its own, a test world), and never creates one.
namespace Engine {
class World;
}

namespace Korvex::UIAudio {

/// Holds and lets go the music and effects (the level's pause).
void PauseMusic();
void UnPauseMusic();
/// Decibels, as the audio manager takes them (-20 and below is silence).
void MasterVolume(float value);
void MusicVolume(float value);
void SFXVolume(float value);
void ShowBanner();
void HideBanner();
void RequestInterstitial();
void ShowInterstitial();
/// The window lost the focus this frame (a level pauses on it as on the pause key).
inline bool FocusLost(Engine::World&) { return false; }

}  // namespace Korvex::UIAudio
