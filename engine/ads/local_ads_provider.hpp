#pragma once
// House adverts behind the advertising SDK's shape (IAdsBackend): no network, our own adverts.
// The banner is a strip the game draws at the bottom of the screen; the interstitial covers the
// whole screen with a close button that appears after a few seconds. Loading takes a short
// simulated time and, in the failing mode, ends in a failure notification instead. Every
// notification is queued and delivered from Update on the main thread, never inside a call, as
// an SDK's callbacks marshalled to the main thread would be.
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/backends.hpp"

namespace Engine {

enum class AdsMode { Ok, Fail };

struct LocalAdsOptions {
  AdsMode mode = AdsMode::Ok;
  /// Real seconds a load takes before its notification.
  float bannerLoadSeconds = 0.5f;
  float interstitialLoadSeconds = 1.0f;
  /// Real seconds before the interstitial's close button appears.
  float closeDelaySeconds = 3.0f;
  /// The message of a failed load, as an SDK would give it.
  std::string failMessage = "No fill: the house advert server is not reachable";
};

class LocalAdsProvider final : public IAdsBackend {
 public:
  explicit LocalAdsProvider(LocalAdsOptions options = {}) : _options(std::move(options)) {}

  void Initialize(const std::string& appId) override;
  void SetListener(AdsListener* listener) override { _listener = listener; }
  void CreateBanner(const std::string& adUnitId) override;
  void LoadBanner(const AdRequest& request) override;
  void HideBanner() override { _banner.hidden = true; }
  void DestroyBanner() override { _banner = {}; }
  void CreateInterstitial(const std::string& adUnitId) override;
  void LoadInterstitial(const AdRequest& request) override;
  bool IsInterstitialLoaded() const override { return _interstitial.loaded; }
  void ShowInterstitial() override;
  void DestroyInterstitial() override;
  bool InterstitialShowing() const override { return _interstitial.showing; }
  float BannerHeight() const override;
  void Update(float realSeconds) override;
  bool HandlePointer(Vector2 screenPosition) override;
  void Draw(DrawList& list) const override;

  const std::string& AppId() const { return _appId; }
  bool Initialized() const { return _initialized; }
  /// True while a loaded banner is on screen (not hidden, not destroyed).
  bool BannerVisible() const { return _banner.exists && _banner.loaded && !_banner.hidden; }
  bool CloseButtonShown() const {
    return _interstitial.showing && _interstitial.shownFor >= _options.closeDelaySeconds;
  }
  /// The request each advert was last loaded with.
  const AdRequest& LastBannerRequest() const { return _banner.request; }
  const AdRequest& LastInterstitialRequest() const { return _interstitial.request; }
  /// Screen rectangles (game pixels, origin bottom-left) of the banner strip and the close button.
  static Rect BannerRect();
  static Rect CloseButtonRect();

 private:
  struct Advert {
    bool exists = false, loading = false, loaded = false, hidden = false, showing = false;
    // Its close button was pressed: it goes at the next Update, so the press that closed it
    // reaches nothing under it in the same step.
    bool closing = false;
    float loadLeft = 0, shownFor = 0;
    std::string unit;
    AdRequest request;
    int generation = 0;  // a destroyed advert's pending load is dropped
  };
  struct Notice {
    AdKind kind;
    enum { Loaded, Failed, Opening, Closed, Leaving } what;
    int generation;
  };
  void Queue(AdKind kind, decltype(Notice::what) what);
  void Close();

  LocalAdsOptions _options;
  AdsListener* _listener = nullptr;
  std::string _appId;
  bool _initialized = false;
  Advert _banner, _interstitial;
  int _generations = 0;
  std::deque<Notice> _notices;
};

/// What a front end installs for its advert setting: house adverts in `mode`, or with no mode
/// the null backend (nothing loads, nothing shows, nothing is reported).
std::unique_ptr<IAdsBackend> MakeAdsBackend(std::optional<AdsMode> mode);

}  // namespace Engine
