/*
 * Simulates an advertising SDK with two advert slots, a banner and an interstitial. An advert is
 * created, then loaded, and the interstitial is then shown by a separate call. These calls only
 * change the slot's flags and timers or queue a notice. Update moves the timers on, settles loads
 * and closes, then hands the queued notices to the listener. Draw and HandlePointer read the same
 * flags and rectangles, so what is drawn and what can be pressed agree.
 */
#include "engine/ads/local_ads_provider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw/draw_list.hpp"
#include "engine/platform/screen.hpp"

namespace Engine {

namespace {
// A standard phone banner is 320x50 points; on our 720-wide reference screen that is a strip
// of the full width and about 110 pixels.
constexpr float kBannerHeight = 110;
// Over the game's own interface.
constexpr int kAdsOrder = 1'000'000;
}  // namespace

// Only the mode comes from the caller; load times, close delay and failure message keep the
// defaults of LocalAdsOptions.
std::unique_ptr<IAdsBackend> MakeAdsBackend(std::optional<AdsMode> mode) {
  if (!mode) return std::make_unique<NullAdsBackend>();
  LocalAdsOptions options;
  options.mode = *mode;
  return std::make_unique<LocalAdsProvider>(options);
}

Rect LocalAdsProvider::BannerRect() {
  return {0, 0, float(Screen::Current().width), kBannerHeight};
}

float LocalAdsProvider::BannerHeight() const {
  // Kept from the load on, so the screens do not jump under a finger when the banner arrives.
  const bool wanted = _banner.exists && !_banner.hidden && (_banner.loading || _banner.loaded);
  // While the interstitial covers the screen the banner is not drawn, so it takes no height
  // either.
  return wanted && !_interstitial.showing ? kBannerHeight : 0;
}

// The button sits in the top right corner, 24 pixels from both edges. On a 720-wide screen its
// left edge is at 720 - 96 - 24 = 600.
Rect LocalAdsProvider::CloseButtonRect() {
  const float size = 96;
  return {float(Screen::Current().width) - size - 24, float(Screen::Current().height) - size - 24,
          size, size};
}

void LocalAdsProvider::Initialize(const std::string& appId) {
  _appId = appId;
  _initialized = true;
}

void LocalAdsProvider::CreateBanner(const std::string& adUnitId) {
  // Resetting the whole slot also clears `hidden`. LoadBanner leaves that flag alone, so a hidden
  // banner comes back only by being created again.
  _banner = {};
  _banner.exists = true;
  _banner.unit = adUnitId;
  // Both kinds draw from one counter that starts at 1, and a destroyed slot goes back to 0. A
  // notice queued for an earlier advert therefore matches neither a new advert nor an empty slot.
  _banner.generation = ++_generations;
}

// Loading again restarts the wait, and a banner already on screen disappears until the new load
// succeeds. Without a created banner the call does nothing and no failure is reported.
void LocalAdsProvider::LoadBanner(const AdRequest& request) {
  if (!_banner.exists) return;
  _banner.request = request;
  _banner.loading = true;
  _banner.loaded = false;
  _banner.loadLeft = _options.bannerLoadSeconds;
}

void LocalAdsProvider::CreateInterstitial(const std::string& adUnitId) {
  _interstitial = {};
  _interstitial.exists = true;
  _interstitial.unit = adUnitId;
  _interstitial.generation = ++_generations;
}

void LocalAdsProvider::LoadInterstitial(const AdRequest& request) {
  if (!_interstitial.exists) return;
  _interstitial.request = request;
  _interstitial.loading = true;
  _interstitial.loaded = false;
  _interstitial.loadLeft = _options.interstitialLoadSeconds;
}

// Ignored unless a load has succeeded, and ignored while already showing, so a repeated call
// cannot restart the close delay or send a second Opening.
void LocalAdsProvider::ShowInterstitial() {
  if (!_interstitial.loaded || _interstitial.showing) return;
  _interstitial.showing = true;
  _interstitial.closing = false;
  _interstitial.shownFor = 0;
  Queue(AdKind::Interstitial, Notice::Opening);
}

void LocalAdsProvider::DestroyInterstitial() {
  // Destroying a shown advert takes it off the screen; nobody is told it closed.
  _interstitial = {};
}

// Reached from Update once the close button was pressed. Clearing `loaded` means another
// LoadInterstitial must succeed before the next show.
void LocalAdsProvider::Close() {
  _interstitial.showing = false;
  _interstitial.closing = false;
  _interstitial.loaded = false;  // an interstitial shows once
  Queue(AdKind::Interstitial, Notice::Closed);
}

// The notice is stamped with the slot's generation at this moment, which Update compares with the
// slot again at delivery.
void LocalAdsProvider::Queue(AdKind kind, decltype(Notice::what) what) {
  _notices.push_back(
      {kind, what, kind == AdKind::Banner ? _banner.generation : _interstitial.generation});
}

void LocalAdsProvider::Update(float realSeconds) {
  for (Advert* ad : {&_banner, &_interstitial}) {
    if (!ad->loading) continue;
    // With a load time of 0.5 and updates of 0.25 seconds, 0.25 is left after the first and 0
    // after the second, which finishes the load.
    ad->loadLeft -= realSeconds;
    if (ad->loadLeft > 0) continue;
    ad->loading = false;
    const AdKind kind = ad == &_banner ? AdKind::Banner : AdKind::Interstitial;
    // An SDK that was never initialised cannot fill a request either.
    const bool ok = _options.mode == AdsMode::Ok && _initialized;
    ad->loaded = ok;
    Queue(kind, ok ? Notice::Loaded : Notice::Failed);
  }
  // Runs before the notices are taken below, so Closed reaches the listener in this same Update
  // and the time on screen stops counting.
  if (_interstitial.closing) Close();
  if (_interstitial.showing) _interstitial.shownFor += realSeconds;

  // Delivered last, so a handler that loads or shows again starts from a settled state.
  std::deque<Notice> due;
  // The swap leaves `_notices` empty, so whatever a handler queues waits for the next Update.
  // Looping over the member itself would break when a handler's call appended to it.
  due.swap(_notices);
  for (const Notice& n : due) {
    const Advert& ad = n.kind == AdKind::Banner ? _banner : _interstitial;
    // The slot is looked at afresh for each notice, so a handler that destroys an advert also
    // stops the rest of its due notices. With no listener set, notices are discarded and not kept
    // for later.
    if (n.generation != ad.generation || !_listener) continue;  // destroyed since: dropped
    switch (n.what) {
      case Notice::Loaded: _listener->OnAdLoaded(n.kind); break;
      case Notice::Failed:
        _listener->OnAdFailedToLoad(
            n.kind, _initialized ? _options.failMessage : "the advertising SDK is not initialised");
        break;
      case Notice::Opening: _listener->OnAdOpening(n.kind); break;
      case Notice::Closed: _listener->OnAdClosed(n.kind); break;
      case Notice::Leaving: _listener->OnAdLeavingApplication(n.kind); break;
    }
  }
}

// Returns true when an advert took the press. The interstitial is tested first because it covers
// the banner strip too.
bool LocalAdsProvider::HandlePointer(Vector2 p) {
  auto inside = [&p](Rect r) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
  };
  if (_interstitial.showing) {
    // The press only marks the advert. It stays showing, and keeps taking presses, until Update
    // calls Close. Presses before the close delay has passed are swallowed without effect.
    if (CloseButtonShown() && inside(CloseButtonRect())) _interstitial.closing = true;
    return true;  // the advert covers the game: nothing under it is pressed
  }
  if (BannerVisible() && inside(BannerRect())) {
    // A house advert has nowhere to send the player: it is reported as a real one would be.
    Queue(AdKind::Banner, Notice::Opening);
    Queue(AdKind::Banner, Notice::Leaving);
    return true;
  }
  return false;
}

// Rising order values stack the parts: backgrounds at kAdsOrder, panels and the close button one
// above, and the interstitial's text two above so that it stays readable on them.
void LocalAdsProvider::Draw(DrawList& list) const {
  const DrawKey key{DrawLayer::Ui, 0, kAdsOrder};
  const DrawKey over{DrawLayer::Ui, 0, kAdsOrder + 1};
  if (BannerVisible() && !_interstitial.showing) {
    Rect r = BannerRect();
    list.DrawSolid(r, Color{0.08f, 0.106f, 0.24f, 0.95f}, key);
    list.DrawSolid(Rect{r.x, r.y + r.height - 4, r.width, 4}, Color{0.18f, 0.9f, 1, 1}, over);
    list.DrawText({.text = "KORVEX  -  new ships in the hangar",
                   .fontSize = 34,
                   .color = Color{1, 1, 1, 1},
                   .rect = r,
                   .align = TextAlign::MiddleCenter,
                   .bold = true,
                   .key = over});
  }
  if (_interstitial.showing) {
    const Rect screen{0, 0, float(Screen::Current().width), float(Screen::Current().height)};
    list.DrawSolid(screen, Color{0.043f, 0.063f, 0.15f, 1}, key);
    const Rect panel{60, screen.height * 0.3f, screen.width - 120, screen.height * 0.4f};
    list.DrawSolid(panel, Color{0.08f, 0.106f, 0.24f, 1}, over);
    list.DrawText(
        {.text = "KORVEX",
         .fontSize = 96,
         .color = Color{0.18f, 0.9f, 1, 1},
         .rect = {panel.x, panel.y + panel.height * 0.55f, panel.width, panel.height * 0.35f},
         .bold = true,
         .key = {DrawLayer::Ui, 0, kAdsOrder + 2}});
    list.DrawText(
        {.text = "Fly the endless level:\nhow far can you go?",
         .fontSize = 40,
         .color = Color{1, 1, 1, 1},
         .rect = {panel.x, panel.y + panel.height * 0.1f, panel.width, panel.height * 0.4f},
         .key = {DrawLayer::Ui, 0, kAdsOrder + 2}});
    if (CloseButtonShown()) {
      const Rect c = CloseButtonRect();
      list.DrawSolid(c, Color{1, 0.24f, 0.545f, 1}, over);
      list.DrawText({.text = "X",
                     .fontSize = 60,
                     .color = Color{1, 1, 1, 1},
                     .rect = c,
                     .bold = true,
                     .key = {DrawLayer::Ui, 0, kAdsOrder + 2}});
    } else {
      // Rounded up so the count never shows 0 while the button is still missing: with a delay of
      // 3, 0.5 seconds shown gives 3 and 2.25 gives 1.
      const int left = int(std::ceil(_options.closeDelaySeconds - _interstitial.shownFor));
      list.DrawText({.text = std::to_string(std::max(left, 1)),
                     .fontSize = 48,
                     .color = Color{0.8f, 0.85f, 1, 1},
                     .rect = CloseButtonRect(),
                     .key = {DrawLayer::Ui, 0, kAdsOrder + 2}});
    }
  }
}

}  // namespace Engine
