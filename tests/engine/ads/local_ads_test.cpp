// The house advert provider: simulated loads that succeed or fail, notifications only from
// Update, an interstitial whose close button comes after its delay, and what it draws.
#include <gmock/gmock.h>

#include "engine/ads/local_ads_provider.hpp"
#include "engine/draw/draw_list.hpp"
#include "engine/platform/screen.hpp"

namespace {

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Turns each notification into one line of text, so a test can compare their kind, number and
// order in a single check.
struct Journal : AdsListener {
  std::vector<std::string> lines;
  static const char* Kind(AdKind k) { return k == AdKind::Banner ? "banner" : "interstitial"; }
  void OnAdLoaded(AdKind k) override { lines.push_back(std::string(Kind(k)) + " loaded"); }
  void OnAdFailedToLoad(AdKind k, const std::string& m) override {
    lines.push_back(std::string(Kind(k)) + " failed: " + m);
  }
  void OnAdOpening(AdKind k) override { lines.push_back(std::string(Kind(k)) + " opening"); }
  void OnAdClosed(AdKind k) override { lines.push_back(std::string(Kind(k)) + " closed"); }
  void OnAdLeavingApplication(AdKind k) override {
    lines.push_back(std::string(Kind(k)) + " leaving");
  }
};

// Sets up a provider that reports to the journal and is already initialised. The mode is a
// constructor argument so that a derived fixture can run the same set-up with failing loads.
class LocalAds : public testing::Test {
 protected:
  explicit LocalAds(AdsMode mode = AdsMode::Ok) : ads(Options(mode)) {
    ads.SetListener(&journal);
    ads.Initialize("app");
  }
  static LocalAdsOptions Options(AdsMode mode) {
    LocalAdsOptions o;
    o.mode = mode;
    o.failMessage = "no fill";
    return o;
  }
  void Run(float seconds) {
    // Time advances in steps of 0.05 seconds, as frames would. The small slack stops a rounding
    // error from adding a step: Run(0.1f) makes two updates.
    for (float t = 0; t < seconds - 1e-6f; t += 0.05f) ads.Update(0.05f);
  }
  Vector2 Centre(Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

  LocalAdsProvider ads;
  Journal journal;
};

TEST_F(LocalAds, ALoadReportsOnlyAfterItsTimeAndFromUpdate) {
  ads.CreateBanner("unit");
  ads.LoadBanner({{"SIMULATOR", ""}, false});
  EXPECT_THAT(journal.lines, IsEmpty());
  // The two runs bracket the banner's load time: nothing may be reported by 0.4 seconds, and the
  // load must be in by 0.6.
  Run(0.4f);
  EXPECT_THAT(journal.lines, IsEmpty());
  EXPECT_FALSE(ads.BannerVisible());
  Run(0.2f);
  EXPECT_THAT(journal.lines, ElementsAre("banner loaded"));
  EXPECT_TRUE(ads.BannerVisible());
  EXPECT_THAT(ads.LastBannerRequest().testDevices, ElementsAre("SIMULATOR", ""));
  // No Update follows, so hiding has to take effect at once.
  ads.HideBanner();
  EXPECT_FALSE(ads.BannerVisible());
}

TEST_F(LocalAds, TheInterstitialClosesOnlyByItsButtonOnceItHasAppeared) {
  ads.CreateInterstitial("unit");
  ads.LoadInterstitial({});
  Run(1.1f);
  ASSERT_TRUE(ads.IsInterstitialLoaded());
  ads.ShowInterstitial();
  // Long enough for the advert to be up, too short for its close button.
  Run(0.1f);
  EXPECT_TRUE(ads.InterstitialShowing());
  const Vector2 close = Centre(LocalAdsProvider::CloseButtonRect());
  EXPECT_TRUE(ads.HandlePointer(close));  // too early: taken, but nothing closes
  // A tap away from the button is also taken, so it does not reach the game behind the advert.
  EXPECT_TRUE(ads.HandlePointer({360, 640}));
  Run(3.0f);
  EXPECT_TRUE(ads.CloseButtonShown());
  EXPECT_TRUE(ads.HandlePointer(close));
  // Notifications come only from Update, so one more step is needed before the journal can hold
  // the closing line.
  Run(0.05f);
  EXPECT_FALSE(ads.InterstitialShowing());
  EXPECT_FALSE(ads.IsInterstitialLoaded());  // shown once
  EXPECT_THAT(journal.lines,
              ElementsAre("interstitial loaded", "interstitial opening", "interstitial closed"));
}

// The first load is dropped halfway and a second one started. Had the first survived, it would
// have ended during the later run and added a second line.
TEST_F(LocalAds, AnAdvertDestroyedBeforeItsLoadEndsReportsNothing) {
  ads.CreateInterstitial("unit");
  ads.LoadInterstitial({});
  Run(0.5f);
  ads.DestroyInterstitial();
  ads.CreateInterstitial("unit");
  ads.LoadInterstitial({});
  Run(1.2f);
  EXPECT_THAT(journal.lines, ElementsAre("interstitial loaded"));
}

TEST_F(LocalAds, TappingTheBannerReportsOpeningAndLeaving) {
  ads.CreateBanner("unit");
  ads.LoadBanner({});
  Run(0.6f);
  EXPECT_FALSE(ads.HandlePointer({360, 900}));  // above the strip: the game's
  EXPECT_TRUE(ads.HandlePointer(Centre(LocalAdsProvider::BannerRect())));
  // A single update must deliver both notifications, opening before leaving.
  Run(0.05f);
  EXPECT_THAT(journal.lines, ElementsAre("banner loaded", "banner opening", "banner leaving"));
}

TEST_F(LocalAds, TheBannerAndTheInterstitialAreDrawnOverTheGame) {
  DrawList list;
  // Draws one complete frame and returns its item count, the only measure these checks use.
  auto rects = [&] {
    list.Begin({});
    ads.Draw(list);
    list.Finish();
    return list.itemCount();
  };
  // No advert exists yet, so the frame must be empty.
  EXPECT_EQ(rects(), 0);
  ads.CreateBanner("unit");
  ads.LoadBanner({});
  Run(0.6f);
  const auto banner = rects();
  EXPECT_GT(banner, 0);
  ads.CreateInterstitial("unit");
  ads.LoadInterstitial({});
  Run(1.1f);
  ads.ShowInterstitial();
  EXPECT_GE(rects(), banner);  // the covering screen replaces the strip
}

class FailingAds : public LocalAds {
 protected:
  // Same set-up, but every simulated load ends in failure with the message from Options.
  FailingAds() : LocalAds(AdsMode::Fail) {}
};

TEST_F(FailingAds, EveryLoadFailsWithTheMessageAndNothingShows) {
  ads.CreateBanner("b");
  ads.LoadBanner({});
  ads.CreateInterstitial("i");
  ads.LoadInterstitial({});
  Run(1.2f);
  // The order counts too: the banner's failure has to arrive before the interstitial's, although
  // both loads start together.
  EXPECT_THAT(journal.lines, ElementsAre("banner failed: no fill", "interstitial failed: no fill"));
  EXPECT_FALSE(ads.BannerVisible());
  // Showing an advert whose load failed must do nothing.
  ads.ShowInterstitial();
  EXPECT_FALSE(ads.InterstitialShowing());
}

// Runs the same interstitial calls on both backends, so the different results come from the choice
// alone. No mode gives the backend that does nothing, and AdsMode::Ok gives one that loads.
TEST(AdsBackendChoice, OffIsTheNullBackendThatNeverLoads) {
  auto off = MakeAdsBackend(std::nullopt);
  off->CreateInterstitial("i");
  off->LoadInterstitial({});
  // One step of 10 seconds is well past the load time, so a backend that could load would have
  // done so.
  off->Update(10);
  EXPECT_FALSE(off->IsInterstitialLoaded());
  auto on = MakeAdsBackend(AdsMode::Ok);
  on->Initialize("app");
  on->CreateInterstitial("i");
  on->LoadInterstitial({});
  on->Update(10);
  EXPECT_TRUE(on->IsInterstitialLoaded());
}

}  // namespace
