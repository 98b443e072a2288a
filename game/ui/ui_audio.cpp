/*
 * Passes music, volume and advert requests on to the scene's audio manager and the ads controller.
 * Nothing is remembered here: a request made while the service is absent is dropped, not repeated
 * later, so a volume set too early has to be sent again.
 */
#include "game/ui/ui_audio.hpp"

#include "game/ads/ads_control.hpp"
#include "game/audio/audio_manager.hpp"

namespace Korvex::UIAudio {
namespace {

// Only a manager the scene already has: asking Instance() alone would make an empty one.
AudioManager* Audio() { return AudioManager::IsInitialize() ? AudioManager::Instance() : nullptr; }

}  // namespace

void PauseMusic() {
  if (AudioManager* audio = Audio()) audio->PauseMusic();
}
void UnPauseMusic() {
  if (AudioManager* audio = Audio()) audio->UnPauseMusic();
}
void MasterVolume(float value) {
  if (AudioManager* audio = Audio()) audio->MasterVolume(value);
}
void MusicVolume(float value) {
  if (AudioManager* audio = Audio()) audio->MusicVolume(value);
}
void SFXVolume(float value) {
  if (AudioManager* audio = Audio()) audio->SFXVolume(value);
}
// The advert calls test the pointer from Instance() itself, with no IsInitialize() check like the
// one in Audio().
void ShowBanner() {
  if (AdsControl* ads = AdsControl::Instance()) ads->ShowBanner();
}
void HideBanner() {
  if (AdsControl* ads = AdsControl::Instance()) ads->HideBanner();
}
void RequestInterstitial() {
  if (AdsControl* ads = AdsControl::Instance()) ads->RequestInterstitial();
}
void ShowInterstitial() {
  if (AdsControl* ads = AdsControl::Instance()) ads->ShowInterstitial();
}

}  // namespace Korvex::UIAudio
