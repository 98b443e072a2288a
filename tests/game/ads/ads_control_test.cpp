// The ads controller driven as the game drives it, on the house advert provider: the banner at
// start, hidden and shown again; an interstitial requested at level start and shown at game
// over, or not ready yet; failing loads; no adverts at all; and one controller across reloads.
#include "game/ads/ads_control.hpp"

#include <gmock/gmock.h>

#include "engine/ads/local_ads_provider.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/world.hpp"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// RunSeconds counts 60 frames to the second, so the two must change together.
constexpr float kFrame = 1.0f / 60.0f;

// Owns a world whose advert backend is chosen by mode; derived fixtures pass another mode to run
// the same controller under failure or without adverts.
class AdsControlTest : public testing::Test {
 protected:
  explicit AdsControlTest(std::optional<Engine::AdsMode> mode = Engine::AdsMode::Ok) {
    auto backend = Engine::MakeAdsBackend(mode);
    // Taken before the move, since the world owns the backend afterwards. The cast gives null for
    // any other kind of backend, so tests without the house provider must leave this pointer
    // alone.
    provider = dynamic_cast<Engine::LocalAdsProvider*>(backend.get());
    world.SetAdsBackend(std::move(backend));
  }
  AdsControl* MakeControl() {
    Engine::GameObject* o = world.CreateObject("Ads");
    // Kept inactive until the ids are set, so that the controller starts with them; the Step then
    // gives it its first frame.
    o->SetActive(false);
    auto* ads = o->AddComponent<AdsControl>();
    ads->ads_ban = "banner-unit";
    ads->ads_int = "interstitial-unit";
    ads->app_id = "app-from-settings";
    o->SetActive(true);
    Step();
    return ads;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none: 1.2
  // seconds is 72 frames.
  void RunSeconds(double seconds) { Step(int(seconds * 60 + 0.5)); }

  Engine::World world;
  Engine::LocalAdsProvider* provider = nullptr;
  Engine::CapturingLogSink log;
};

TEST_F(AdsControlTest, StartingInitialisesTheSdkAndTheBannerAppearsOnceLoaded) {
  MakeControl();
  EXPECT_EQ(provider->AppId(), "app-from-settings");
  EXPECT_THAT(provider->LastBannerRequest().testDevices, testing::ElementsAre("SIMULATOR", ""));
  EXPECT_FALSE(provider->LastBannerRequest().tagForChildDirectedTreatment);
  RunSeconds(1.2);
  EXPECT_TRUE(provider->BannerVisible());
  EXPECT_EQ(log.Count("HandleAdLoaded event received"), 1);
  // No test code asked for an interstitial: the controller requests one at start, along with the
  // banner.
  EXPECT_EQ(log.Count("HandleInterstitialLoaded event received"), 1);
}

TEST_F(AdsControlTest, TheBannerIsShownHiddenAndShownAgainAndPausingTwiceLeavesOne) {
  AdsControl* ads = MakeControl();
  RunSeconds(1.2);
  ads->HideBanner();  // a level starts
  Step();
  EXPECT_FALSE(provider->BannerVisible());
  // Each call makes a new banner. The second call comes before the first one's load can finish, so
  // only the last reports, which makes two loads with the one from the start.
  ads->ShowBanner();  // pause
  ads->ShowBanner();  // pause again: the first new banner is destroyed
  RunSeconds(0.6);
  EXPECT_TRUE(provider->BannerVisible());
  EXPECT_EQ(log.Count("HandleAdLoaded event received"), 2);  // the start's and the last one's
  ads->HideBanner();                                         // resume
  Step();
  EXPECT_FALSE(provider->BannerVisible());
}

TEST_F(AdsControlTest, AnInterstitialRequestedAtLevelStartShowsAtGameOverAndHoldsTheGame) {
  AdsControl* ads = MakeControl();
  ads->RequestInterstitial();  // level start
  RunSeconds(1.2);
  ads->ShowInterstitial();  // game over
  Step();
  ASSERT_TRUE(world.ads().InterstitialShowing());
  EXPECT_EQ(log.Count("HandleInterstitialOpened event received"), 1);
  // Compared exactly later on: world time must stand still under the advert, while the advert's
  // own countdown to the close button goes on during the same steps.
  const double held = world.time().time;
  RunSeconds(3.2);
  EXPECT_EQ(world.time().time, held);  // nothing moves under the advert
  ASSERT_TRUE(provider->CloseButtonShown());
  Engine::Rect close = Engine::LocalAdsProvider::CloseButtonRect();
  // Ten pixels in from the button's corner is a hit, and true means that the advert took the
  // pointer.
  EXPECT_TRUE(world.ads().HandlePointer({close.x + 10, close.y + 10}));
  Step(2);
  EXPECT_FALSE(world.ads().InterstitialShowing());
  EXPECT_EQ(log.Count("HandleInterstitialClosed event received"), 1);
  EXPECT_GT(world.time().time, held);
}

TEST_F(AdsControlTest, GameOverBeforeTheInterstitialHasLoadedShowsNoneAndStartsANewLoad) {
  AdsControl* ads = MakeControl();
  ads->RequestInterstitial();
  // Ten frames are a sixth of a second, too short for the load to finish.
  Step(10);
  ads->ShowInterstitial();
  Step();
  EXPECT_FALSE(world.ads().InterstitialShowing());
  EXPECT_EQ(log.Count("Interstitial is not ready yet"), 1);
  // Asking too early must not leave the game without an advert: one is loaded after this wait.
  RunSeconds(1.2);
  EXPECT_TRUE(world.ads().IsInterstitialLoaded());
}

class FailingAdsControl : public AdsControlTest {
 protected:
  FailingAdsControl() : AdsControlTest(Engine::AdsMode::Fail) {}
};

TEST_F(FailingAdsControl, FailuresAreLoggedWithTheMessageAndTheGamePlaysOn) {
  AdsControl* ads = MakeControl();
  RunSeconds(1.2);
  const std::string message = "No fill: the house advert server is not reachable";
  EXPECT_EQ(log.Count("HandleFailedToReceiveAd event received with message: " + message), 1);
  // A count of one also shows that the failed load is not repeated within these 1.2 seconds.
  EXPECT_EQ(log.Count("HandleInterstitialFailedToLoad event received with message: " + message), 1);
  // With nothing loaded this must not hold the game, so world time has to move on afterwards.
  ads->ShowInterstitial();
  const double before = world.time().time;
  RunSeconds(0.5);
  EXPECT_FALSE(world.ads().InterstitialShowing());
  EXPECT_GT(world.time().time, before);
  EXPECT_FALSE(provider->BannerVisible());
}

// An empty mode stands for no adverts at all; the test looks only at world.ads() and the log, not
// at provider.
class NoAds : public AdsControlTest {
 protected:
  NoAds() : AdsControlTest(std::nullopt) {}
};

TEST_F(NoAds, NothingLoadsNothingShowsAndNothingIsReported) {
  AdsControl* ads = MakeControl();
  RunSeconds(2);
  ads->ShowBanner();
  ads->RequestInterstitial();
  RunSeconds(2);
  EXPECT_FALSE(world.ads().InterstitialShowing());
  // The controller's load, failure, open and close messages checked above share this phrase, so
  // one search covers them.
  EXPECT_THAT(log.Lines(), Not(Contains(testing::HasSubstr("event received"))));
}

TEST_F(AdsControlTest, AReloadedSceneWithASecondControllerLeavesExactlyOne) {
  // The instance is shared by the whole process, so this also checks that earlier tests left none
  // behind.
  EXPECT_EQ(AdsControl::Instance(), nullptr);
  AdsControl* first = MakeControl();
  world.ClearScene();  // the scene goes; the controller is kept across loads
  // The result is dropped on purpose: the second controller gives way to the first and must not be
  // used.
  MakeControl();
  Step();
  EXPECT_EQ(AdsControl::Instance(), first);
  EXPECT_EQ(world.FindObjectsOfType<AdsControl>().size(), 1u);
}

}  // namespace
