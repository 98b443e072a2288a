/*
 * Drives the world's ads backend through one controller per world. Start claims the world's slot,
 * attaches the controller as listener, initializes the backend and requests both ads; OnDestroy
 * undoes this. The flags record what this instance owns: _active that it claimed the slot,
 * _bannerView and _interstitial that an ad was created and must be destroyed before it is
 * replaced. Notifications arrive in the On... overrides, which pick the Handle... method by ad
 * kind.
 */
#include "game/ads/ads_control.hpp"

#include "engine/ads/ads_system.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace {
// The controller of the running world (one per world, so a new session starts without one).
struct AdsInstance {
  Engine::Ref<AdsControl> instance;
};
}  // namespace

void AdsControl::DeclareFields(Engine::Fields<AdsControl>& f) {
  ENGINE_FIELD(f, AdsControl::ads_ban);
  ENGINE_FIELD(f, AdsControl::ads_int);
  ENGINE_FIELD(f, AdsControl::app_id);
}

AdsControl* AdsControl::Instance() {
  // Checked first because Current() is only asked for when a world exists; callers outside one get
  // null.
  if (!Engine::World::HasCurrent()) return nullptr;
  return Engine::World::Current().Local<AdsInstance>().instance.Get();
}

void AdsControl::Start() {
  Engine::Ref<AdsControl>& slot = world().Local<AdsInstance>().instance;
  if (AdsControl* other = slot.Get(); other && other != this) {
    // The scene that holds the controller was loaded again: the first one keeps serving.
    world().Destroy(&gameObject());
    // _active is still false here, so the duplicate's OnDestroy leaves the first controller's
    // listener and ads alone.
    return;
  }
  slot = this;
  _active = true;
  Engine::AdsSystem::Install(world());
  Engine::IAdsBackend& sdk = world().ads();
  // Attached before Initialize and the first requests, so that notifications they raise already
  // find a listener.
  sdk.SetListener(this);
  sdk.Initialize(app_id);
  RequestInterstitial();
  ShowBanner();
  world().DontDestroyOnLoad(&gameObject());
}

void AdsControl::OnDestroy() {
  if (!_active) return;
  Engine::IAdsBackend& sdk = world().ads();
  // Detached before the ads are destroyed, so the backend no longer reports to a component that is
  // going away.
  sdk.SetListener(nullptr);
  if (_bannerView) sdk.DestroyBanner();
  if (_interstitial) sdk.DestroyInterstitial();
}

Engine::AdRequest AdsControl::NewRequest() { return {{"SIMULATOR", ""}, false}; }

void AdsControl::ShowBanner() {
  Engine::IAdsBackend& sdk = world().ads();
  if (_bannerView) sdk.DestroyBanner();
  sdk.CreateBanner(ads_ban);
  _bannerView = true;
  sdk.LoadBanner(NewRequest());
}

void AdsControl::HideBanner() {
  // _bannerView stays true: a hidden banner still exists, and the next ShowBanner or OnDestroy
  // must destroy it.
  if (_bannerView) world().ads().HideBanner();
}

void AdsControl::RequestInterstitial() {
  Engine::IAdsBackend& sdk = world().ads();
  if (_interstitial) sdk.DestroyInterstitial();
  sdk.CreateInterstitial(ads_int);
  // Means created, not loaded; ShowInterstitial asks the backend separately whether it is ready.
  _interstitial = true;
  sdk.LoadInterstitial(NewRequest());
}

void AdsControl::ShowInterstitial() {
  Engine::IAdsBackend& sdk = world().ads();
  // Showing requests no successor: a later call that finds none loaded makes the request, and the
  // ad can appear only at a call after that.
  if (_interstitial && sdk.IsInterstitialLoaded()) {
    sdk.ShowInterstitial();
  } else {
    RequestInterstitial();
    Engine::Log::Info("Interstitial is not ready yet");
  }
}

void AdsControl::HandleAdLoaded() { Engine::Log::Info("HandleAdLoaded event received"); }
void AdsControl::HandleAdFailedToLoad(const std::string& message) {
  Engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}
void AdsControl::HandleAdOpened() { Engine::Log::Info("HandleAdOpened event received"); }
void AdsControl::HandleAdClosed() { Engine::Log::Info("HandleAdClosed event received"); }
void AdsControl::HandleAdLeftApplication() {
  Engine::Log::Info("HandleAdLeftApplication event received");
}
void AdsControl::HandleInterstitialLoaded() {
  Engine::Log::Info("HandleInterstitialLoaded event received");
}
void AdsControl::HandleInterstitialFailedToLoad(const std::string& message) {
  Engine::Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdsControl::HandleInterstitialOpened() {
  Engine::Log::Info("HandleInterstitialOpened event received");
}
void AdsControl::HandleInterstitialClosed() {
  Engine::Log::Info("HandleInterstitialClosed event received");
}
void AdsControl::HandleInterstitialLeftApplication() {
  Engine::Log::Info("HandleInterstitialLeftApplication event received");
}

void AdsControl::OnAdLoaded(Engine::AdKind kind) {
  // Every kind other than Banner goes to the interstitial handler, here and in the four overrides
  // below.
  kind == Engine::AdKind::Banner ? HandleAdLoaded() : HandleInterstitialLoaded();
}
void AdsControl::OnAdFailedToLoad(Engine::AdKind kind, const std::string& message) {
  kind == Engine::AdKind::Banner ? HandleAdFailedToLoad(message)
                                 : HandleInterstitialFailedToLoad(message);
}
void AdsControl::OnAdOpening(Engine::AdKind kind) {
  kind == Engine::AdKind::Banner ? HandleAdOpened() : HandleInterstitialOpened();
}
void AdsControl::OnAdClosed(Engine::AdKind kind) {
  kind == Engine::AdKind::Banner ? HandleAdClosed() : HandleInterstitialClosed();
}
void AdsControl::OnAdLeavingApplication(Engine::AdKind kind) {
  kind == Engine::AdKind::Banner ? HandleAdLeftApplication() : HandleInterstitialLeftApplication();
}
