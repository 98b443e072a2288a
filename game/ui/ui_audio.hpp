#pragma once
// What the interfaces ask of the music, the adverts and the window. Each call does
// nothing when the scene has no such service (a level opened on its own, a test world).
namespace Engine {
class World;
}

namespace Korvex::UIAudio {

inline void PauseMusic() {}
inline void UnPauseMusic() {}
inline void MasterVolume(float) {}
inline void MusicVolume(float) {}
inline void SFXVolume(float) {}
inline void ShowBanner() {}
inline void HideBanner() {}
inline void RequestInterstitial() {}
inline void ShowInterstitial() {}
/// The window lost the focus this frame (a level pauses on it as on the pause key).
inline bool FocusLost(Engine::World&) { return false; }

}  // namespace Korvex::UIAudio
