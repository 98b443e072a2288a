#pragma once
// The application's one advertising controller: it lives across scene loads, starts the
// advertising SDK, keeps one banner at the bottom of the screen and one preloaded interstitial,
// and logs every notification. It stands outside the game's namespace, beside the SDK it wraps.
// Other parts reach it through AdsControl::Instance() and do nothing when it is null.
#include <string>

#include "engine/content/fields.hpp"
#include "engine/platform/backends.hpp"
#include "engine/scene/component.hpp"

class AdsControl : public Engine::Component, public Engine::AdsListener {
 public:
  /// Ad unit identifiers and the application identifier: configuration, set in the scene.
  std::string ads_ban;
  std::string ads_int;
  std::string app_id;

  /// The active controller; null when none has started.
  static AdsControl* Instance();

  /// Replaces the banner with a new one and loads it; it shows once loaded.
  void ShowBanner();
  /// Hides the banner; it stays until the next ShowBanner.
  void HideBanner();
  /// Replaces the interstitial with a new one and loads it.
  void RequestInterstitial();
  /// Shows the loaded interstitial, or requests one and logs "Interstitial is not ready yet".
  void ShowInterstitial();

  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();

  static void DeclareFields(Engine::Fields<AdsControl>& f);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static Engine::AdRequest NewRequest();
  void OnAdLoaded(Engine::AdKind kind) override;
  void OnAdFailedToLoad(Engine::AdKind kind, const std::string& message) override;
  void OnAdOpening(Engine::AdKind kind) override;
  void OnAdClosed(Engine::AdKind kind) override;
  void OnAdLeavingApplication(Engine::AdKind kind) override;

  bool _bannerView = false;
  bool _interstitial = false;
  bool _active = false;
};
