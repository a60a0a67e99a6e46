/*
 * Checks how ads::AdSystem chooses between a primary and a fallback ad network and ends a request
 * with one answer. The fixture builds the adapter over two hand-driven fakes; a test fires their
 * stored listeners and reads the outcome from m_answers, the event lists and the attribution
 * service. Primary news takes effect at the next Step, while fallback news is handled inside the
 * call, and many checks rest on that difference. Fake state sits in shared structs, so tests can
 * look into networks the adapter owns. Further tests run seeded simulated networks and check the
 * parsing and clamping of AdSimParameters.
 */
#include "ads/AdSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdSimParameters.h"
#include "ads/SimulatedAttributionService.h"
#include "ads/SimulatedFallbackAdNetwork.h"
#include "ads/SimulatedPrimaryAdNetwork.h"
#include "ads/VantrelSDKBehaviour.h"
#include "ads/VantrelSDKSettings.h"
#include "tests/support/EngineTest.h"

namespace {

/// A primary network the test drives by hand: it keeps every object's listener and reports only
/// what the test tells it to.
class AdSystemFakePrimary final : public ads::IPrimaryAdNetwork {
 public:
  // One advertisement as Load created it. The test sets loaded by hand, and Show leaves it true,
  // so a shown object still reads as loaded here.
  struct Object {
    ads::AdFormat format;
    std::string unitId;
    ads::AdRequest request;
    Listener listener;
    bool loaded = false;
    int shows = 0;
  };
  // Shared by the fixture and the fake: the adapter owns the network, and this struct is the
  // test's way in.
  struct State {
    std::function<void()> onInitialized;
    std::map<int, Object> objects;
    std::vector<int> destroyed;
    int nextId = 1;
  };
  explicit AdSystemFakePrimary(std::shared_ptr<State> state) : m_state(std::move(state)) {}

  std::string Name() const override { return "fake_primary"; }
  // Keeps the callback without calling it, so a test can look at the adapter before the network
  // has started.
  void Initialize(std::function<void()> onInitialized) override {
    m_state->onInitialized = std::move(onInitialized);
  }
  int Load(ads::AdFormat format, const std::string& unitId, const ads::AdRequest& request,
           Listener listener) override {
    // Ids rise from 1 and are not reused after a Destroy, so the highest id is the newest object;
    // the fixture's Object() relies on this.
    const int id = m_state->nextId++;
    m_state->objects[id] = Object{format, unitId, request, std::move(listener)};
    return id;
  }
  bool IsLoaded(int ad) const override {
    auto found = m_state->objects.find(ad);
    return found != m_state->objects.end() && found->second.loaded;
  }
  // at() throws for an id that is not in the map, so showing a destroyed object fails the test
  // instead of creating an entry.
  void Show(int ad) override { ++m_state->objects.at(ad).shows; }
  void Destroy(int ad) override {
    // The id is kept here after the entry and its listener are gone. A pointer a test took to this
    // object dangles after the erase.
    m_state->destroyed.push_back(ad);
    m_state->objects.erase(ad);
  }
  void Update(float) override {}

 private:
  std::shared_ptr<State> m_state;
};

/// A fallback network the test drives by hand.
class AdSystemFakeFallback final : public ads::IFallbackAdNetwork {
 public:
  struct State {
    // A pair that was never set counts as not ready.
    std::map<std::pair<ads::AdFormat, std::string>, bool> ready;
    std::vector<std::pair<ads::AdFormat, std::string>> loads;
    // Grows together with loads, so the same index describes the same Load call.
    std::vector<ads::AdRequest> loadRequests;
    std::vector<ShowListener> shows;
    std::string lastUserId;
    bool bannerShown = false;
  };
  explicit AdSystemFakeFallback(std::shared_ptr<State> state) : m_state(std::move(state)) {}

  std::string Name() const override { return "fake_fallback"; }
  void Load(ads::AdFormat format, const std::string& placement, const ads::AdRequest& request) override {
    m_state->loads.emplace_back(format, placement);
    m_state->loadRequests.push_back(request);
  }
  bool IsReady(ads::AdFormat format, const std::string& placement) const override {
    auto found = m_state->ready.find({format, placement});
    return found != m_state->ready.end() && found->second;
  }
  void Show(ads::AdFormat format, const std::string& placement, const std::string& userId,
            ShowListener listener) override {
    // A show uses up the advertisement: the pair is not ready again until the test sets it.
    m_state->ready[{format, placement}] = false;
    m_state->lastUserId = userId;
    m_state->shows.push_back(std::move(listener));
  }
  void ShowBanner(const std::string& placement) override {
    // Asking for a banner that is not ready leaves this false, so true means it was both asked for
    // and ready at that moment.
    m_state->bannerShown = IsReady(ads::AdFormat::Banner, placement);
  }
  void HideBanner() override { m_state->bannerShown = false; }
  bool IsBannerShown() const override { return m_state->bannerShown; }
  void Update(float) override {}

 private:
  std::shared_ptr<State> m_state;
};

/// The adapter over the two hand-driven networks, with the default settings.
class AdSystemTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    pftest::EngineTest::SetUp();
    // The events are static and outlive the fixture, so the ids are kept for removal. TearDown
    // picks them by index, so a subscription added in the middle shifts the ones after it.
    m_subscriptions = {
        ads::VantrelSDKBehaviour::OnAdStart.Add([this] { ++m_starts; }),
        ads::VantrelSDKBehaviour::OnAdStop.Add([this] { ++m_stops; }),
        ads::VantrelSDKBehaviour::OnInterstitialSucceed.Add(
            [this](const ads::VantrelAdSuccess& s) { m_succeeded.push_back(s.adSource); }),
        ads::VantrelSDKBehaviour::OnInterstitialFailed.Add(
            [this](const ads::VantrelAdError& e) { m_failed.push_back(e.message); }),
        ads::VantrelSDKBehaviour::OnRewardedFailed.Add(
            [this](const ads::VantrelAdError& e) { m_failed.push_back(e.message); }),
    };
  }
  void TearDown() override {
    // The handlers capture this and must go before the fixture does. They also go before m_system,
    // so nothing it raises while ending reaches the counters.
    ads::VantrelSDKBehaviour::OnAdStart.Remove(m_subscriptions[0]);
    ads::VantrelSDKBehaviour::OnAdStop.Remove(m_subscriptions[1]);
    ads::VantrelSDKBehaviour::OnInterstitialSucceed.Remove(m_subscriptions[2]);
    ads::VantrelSDKBehaviour::OnInterstitialFailed.Remove(m_subscriptions[3]);
    ads::VantrelSDKBehaviour::OnRewardedFailed.Remove(m_subscriptions[4]);
    m_system.reset();
    pftest::EngineTest::TearDown();
  }

  /// Makes the adapter; `initialise` lets the primary network finish its start.
  ads::AdSystem& Make(bool initialise = true) {
    auto attribution = std::make_unique<ads::SimulatedAttributionService>();
    // Taken before the move, as the adapter owns the service afterwards. The pointer dangles once
    // m_system is replaced or reset.
    m_attribution = attribution.get();
    // When a test calls Make in a loop, the new adapter is built before the old one is destroyed.
    // The old fakes hold their own state by shared_ptr, so giving m_primary and m_fallback fresh
    // states first keeps the two apart.
    m_system = std::make_unique<ads::AdSystem>(
        std::make_unique<AdSystemFakePrimary>(m_primary), std::make_unique<AdSystemFakeFallback>(m_fallback),
        std::move(attribution), [this]() -> const ads::VantrelSDKSettings& { return m_settings; });
    m_system->SetAdvertisingConsent([this] { return m_consent; });
    m_system->SetInterstitialClockReset([this] { ++m_clockResets; });
    if (initialise) {
      // No frame has run yet, so the adapter must already have handed over its callback; an empty
      // std::function would throw here. The Step then lets it act on the news and start its loads.
      m_primary->onInitialized();
      Step();
    }
    return *m_system;
  }
  /// One frame of the adapter: the primary network's news is handled here.
  void Step() { m_system->Update(1.0f / 60.0f); }

  /// The live primary object of `format` (the newest one).
  AdSystemFakePrimary::Object* Object(ads::AdFormat format) {
    // The map is walked in rising id order, so the last match is the newest: with objects 1 and 4
    // of one format, 4 is returned, and with none, null. The pointer survives later loads, since
    // map nodes stay put, but not the Destroy of its object.
    AdSystemFakePrimary::Object* newest = nullptr;
    for (auto& [id, object] : m_primary->objects) {
      if (object.format == format) {
        newest = &object;
      }
    }
    return newest;
  }
  /// Loads the primary object of `format` and lets the adapter hear it.
  void LoadPrimary(ads::AdFormat format) {
    AdSystemFakePrimary::Object* object = Object(format);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_NE(object, nullptr);
    // Set before the listener fires, so that an adapter asking IsLoaded on hearing the news gets
    // true.
    object->loaded = true;
    object->listener.onLoaded();
    Step();
  }
  void SetFallbackReady(ads::AdFormat format, bool ready) {
    // The placement must be the one the adapter reads from the settings, or IsReady would look up
    // another key. Any format other than the first two takes the banner placement.
    const std::string placement = format == ads::AdFormat::Interstitial
                                      ? m_settings.m_fallbackInterstitialPlacement
                                  : format == ads::AdFormat::Rewarded ? m_settings.m_fallbackRewardedPlacement
                                                                      : m_settings.m_fallbackBannerPlacement;
    m_fallback->ready[{format, placement}] = ready;
  }
  /// A request whose answers are collected.
  void Request(bool interstitial, const std::string& placement = "inter_level_complete") {
    const size_t index = m_answers.size();
    // The slot exists before the call because an answer can arrive inside RequestAd. The callback
    // holds an index, not a reference, since a later request may reallocate m_answers. A slot is a
    // list, so a second answer would show up as an extra element.
    m_answers.emplace_back();
    m_system->RequestAd(placement, interstitial,
                        [this, index](ads::AdResults result) { m_answers[index].push_back(result); });
  }

  std::shared_ptr<AdSystemFakePrimary::State> m_primary = std::make_shared<AdSystemFakePrimary::State>();
  std::shared_ptr<AdSystemFakeFallback::State> m_fallback = std::make_shared<AdSystemFakeFallback::State>();
  ads::VantrelSDKSettings m_settings;
  bool m_consent = true;
  std::unique_ptr<ads::AdSystem> m_system;
  ads::SimulatedAttributionService* m_attribution = nullptr;
  std::vector<std::vector<ads::AdResults>> m_answers;
  int m_starts = 0;
  int m_stops = 0;
  int m_clockResets = 0;
  std::vector<std::string> m_succeeded;
  std::vector<std::string> m_failed;
  std::vector<uint32_t> m_subscriptions;
};

TEST_F(AdSystemTest, OnceThePrimaryNetworkStartsItLoadsWhatTheTestGroupAllows) {
  // With banners off two formats remain, hence the counts of 2 below; with the default settings
  // three primary objects are loaded.
  m_settings.m_testGroupBanners = false;
  Make(false);
  Step();
  EXPECT_TRUE(m_primary->objects.empty());
  // The fallback network's advertisements are asked for from the first frame.
  EXPECT_EQ(m_fallback->loads.size(), 2u);
  m_primary->onInitialized();
  EXPECT_TRUE(m_primary->objects.empty());  // the news arrives on the main thread, next frame
  Step();
  ASSERT_EQ(m_primary->objects.size(), 2u);
  EXPECT_EQ(Object(ads::AdFormat::Interstitial)->unitId, m_settings.m_primaryInterstitialUnit);
  EXPECT_EQ(Object(ads::AdFormat::Rewarded)->unitId, m_settings.m_primaryRewardedUnit);
  EXPECT_EQ(Object(ads::AdFormat::Banner), nullptr);
  // The object exists but has not loaded, which must not count as available.
  EXPECT_FALSE(m_system->IsAdmobInterstitialAvailable());
  LoadPrimary(ads::AdFormat::Interstitial);
  EXPECT_TRUE(m_system->IsAdmobInterstitialAvailable());
  EXPECT_TRUE(m_system->IsReady(ads::AdKind::Interstitial));
  EXPECT_FALSE(m_system->IsReady(ads::AdKind::Rewarded));
  // The primary rewarded object is still unloaded, so readiness on the fallback alone has to be
  // enough for IsReady.
  SetFallbackReady(ads::AdFormat::Rewarded, true);
  EXPECT_TRUE(m_system->IsReady(ads::AdKind::Rewarded));
}

TEST_F(AdSystemTest, APrimaryInterstitialAnswersSuccessOnceWhenItClosesAndIsReplaced) {
  Make();
  LoadPrimary(ads::AdFormat::Interstitial);
  AdSystemFakePrimary::Object* object = Object(ads::AdFormat::Interstitial);
  Request(true);
  EXPECT_EQ(object->shows, 1);
  // The fake still reports this object as loaded, so the false has to come from the adapter's own
  // record of the show.
  EXPECT_FALSE(m_system->IsAdmobInterstitialAvailable());  // shown once only
  object->listener.onOpening();
  Step();
  EXPECT_EQ(m_starts, 1);
  object->listener.onClosed();
  object->listener.onClosed();  // a network that reports twice
  // Closing is not answered inside the listener but at the next Step, where the two reports must
  // yield a single answer.
  EXPECT_TRUE(m_answers[0].empty());
  Step();
  EXPECT_EQ(m_answers[0], std::vector<ads::AdResults>{ads::AdResults::Success});
  EXPECT_EQ(m_succeeded, std::vector<std::string>{"fake_primary"});
  EXPECT_EQ(m_clockResets, 1);
  // A new interstitial object takes the shown one's place.
  Step();
  EXPECT_EQ(m_primary->destroyed.size(), 1u);
  // The shown object has been erased by now, so the earlier pointer must not be read again. Zero
  // shows proves that this is a different object.
  AdSystemFakePrimary::Object* next = Object(ads::AdFormat::Interstitial);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->shows, 0);
}

TEST_F(AdSystemTest, ARewardedAdvertisementSucceedsOnlyAfterItsRewardWasEarned) {
  struct Case {
    const char* name;
    bool fromFallback;
    bool earned;
    ads::AdResults expected;
  };
  const std::vector<Case> cases = {
      {"primary, watched", false, true, ads::AdResults::Success},
      {"primary, closed early", false, false, ads::AdResults::Aborted},
      {"fallback, watched", true, true, ads::AdResults::Success},
      {"fallback, closed early", true, false, ads::AdResults::Aborted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh states keep the previous case's objects and shows out of the lookups below, and
    // clearing m_answers makes this case's request slot 0 again.
    m_primary = std::make_shared<AdSystemFakePrimary::State>();
    m_fallback = std::make_shared<AdSystemFakeFallback::State>();
    m_answers.clear();
    m_stops = 0;
    Make();
    if (c.fromFallback) {
      // Nothing is loaded on the primary network, so the request goes to the fallback, whose
      // listeners answer without a Step.
      SetFallbackReady(ads::AdFormat::Rewarded, true);
      Request(false, "rv_skin");
      ASSERT_EQ(m_fallback->shows.size(), 1u);
      EXPECT_EQ(m_fallback->lastUserId, m_settings.m_attributionUserId);
      if (c.earned) {
        m_fallback->shows[0].onReward();
      }
      m_fallback->shows[0].onClosed();
    } else {
      LoadPrimary(ads::AdFormat::Rewarded);
      Request(false, "rv_skin");
      AdSystemFakePrimary::Object* object = Object(ads::AdFormat::Rewarded);
      ASSERT_EQ(object->shows, 1);
      if (c.earned) {
        // Reward and close are both taken in by the one Step below. Handled in the opposite order,
        // they would turn a watched advertisement into Aborted.
        object->listener.onRewardEarned();
      }
      object->listener.onClosed();
      Step();
    }
    EXPECT_EQ(m_answers[0], std::vector<ads::AdResults>{c.expected});
    EXPECT_EQ(m_stops, 1);
  }
}

TEST_F(AdSystemTest, TheFallbackPathsEachEndTheRequestOnce) {
  // One request and what the network then does with it. With fallbackReady false there is no show,
  // and the value of then is not read.
  struct Case {
    const char* name;
    bool interstitial;
    bool fallbackReady;
    // What the fallback network does with the show (when it is asked to show).
    enum class Then { Close, ErrorWithMessage, ErrorWithoutMessage, Expire } then;
    ads::AdResults expected;
    // Texts expected from the failed events. An error with an empty message still ends the request
    // with Fail, but raises no event and logs no warning.
    std::vector<std::string> failures;
    bool warned;
  };
  using Then = Case::Then;
  const std::vector<Case> cases = {
      {"none ready", true, false, Then::Close, ads::AdResults::Fail, {}, false},
      {"interstitial shown", true, true, Then::Close, ads::AdResults::Success, {}, false},
      {"interstitial error",
       true,
       true,
       Then::ErrorWithMessage,
       ads::AdResults::Fail,
       {"Interstitial Failed: broken"},
       true},
      {"interstitial error without a message",
       true,
       true,
       Then::ErrorWithoutMessage,
       ads::AdResults::Fail,
       {},
       false},
      {"rewarded error",
       false,
       true,
       Then::ErrorWithMessage,
       ads::AdResults::Fail,
       {"Rewarded Failed: broken"},
       true},
      {"rewarded error without a message",
       false,
       true,
       Then::ErrorWithoutMessage,
       ads::AdResults::Fail,
       {},
       false},
      {"expired", false, true, Then::Expire, ads::AdResults::Fail, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_primary = std::make_shared<AdSystemFakePrimary::State>();
    m_fallback = std::make_shared<AdSystemFakeFallback::State>();
    m_answers.clear();
    m_failed.clear();
    // Without this, the warning logged by one error case would still be found in the next.
    GetLog().Clear();
    Make();  // nothing loaded on the primary network: the request goes to the fallback
    SetFallbackReady(c.interstitial ? ads::AdFormat::Interstitial : ads::AdFormat::Rewarded, c.fallbackReady);
    Request(c.interstitial);
    if (c.fallbackReady) {
      ASSERT_EQ(m_fallback->shows.size(), 1u);
      // A reference into the vector, which a further Show could leave dangling by making it grow.
      ads::IFallbackAdNetwork::ShowListener& show = m_fallback->shows[0];
      show.onShown();
      switch (c.then) {
        case Then::Close:
          show.onClosed();
          break;
        case Then::ErrorWithMessage:
          show.onError("broken");
          break;
        case Then::ErrorWithoutMessage:
          show.onError("");
          break;
        case Then::Expire:
          show.onExpired();
          break;
      }
      show.onClosed();  // late news of a request that has ended changes nothing
    } else {
      EXPECT_TRUE(m_fallback->shows.empty());
    }
    // Answered in the same call, without waiting for a frame.
    EXPECT_EQ(m_answers[0], std::vector<ads::AdResults>{c.expected});
    EXPECT_EQ(m_failed, c.failures);
    EXPECT_EQ(GetLog().HasContaining(engine::LogLevel::Warning, "Failed to show"), c.warned);
    EXPECT_FALSE(m_system->IsRequestInFlight());
  }
}

TEST_F(AdSystemTest, APrimaryShowFailureTakesTheFallbackPathOnTheNextFrame) {
  Make();
  LoadPrimary(ads::AdFormat::Interstitial);
  SetFallbackReady(ads::AdFormat::Interstitial, true);
  Request(true);
  // The failure waits for Step like other primary news. The same request then carries on with the
  // fallback, so slot 0 ends with the fallback's Success and no Fail before it.
  Object(ads::AdFormat::Interstitial)->listener.onFailedToShow("gone");
  EXPECT_TRUE(m_fallback->shows.empty());
  Step();
  ASSERT_EQ(m_fallback->shows.size(), 1u);
  m_fallback->shows[0].onClosed();
  EXPECT_EQ(m_answers[0], std::vector<ads::AdResults>{ads::AdResults::Success});
  EXPECT_EQ(m_succeeded, std::vector<std::string>{"fake_fallback"});
}

TEST_F(AdSystemTest, ANewRequestAnswersTheEarlierOneFirstAndItsLateNewsIsIgnored) {
  Make();
  LoadPrimary(ads::AdFormat::Rewarded);
  AdSystemFakePrimary::Object* first = Object(ads::AdFormat::Rewarded);
  Request(false, "rv_first");
  // The first object has been shown and cannot serve again, so the second request needs the
  // fallback to be ready.
  SetFallbackReady(ads::AdFormat::Rewarded, true);
  Request(false, "rv_second");
  // The first request had earned no reward when it was cut off, so it is Aborted, and that answer
  // arrives inside the second RequestAd.
  EXPECT_EQ(m_answers[0], std::vector<ads::AdResults>{ads::AdResults::Aborted});
  EXPECT_TRUE(m_answers[1].empty());
  ASSERT_EQ(m_fallback->shows.size(), 1u);
  // The first advertisement ends late, with its reward: it must not answer the second request.
  first->listener.onRewardEarned();
  first->listener.onClosed();
  Step();
  EXPECT_TRUE(m_answers[1].empty());
  m_fallback->shows[0].onClosed();
  EXPECT_EQ(m_answers[1], std::vector<ads::AdResults>{ads::AdResults::Aborted});  // no reward of its own
  EXPECT_EQ(m_answers[0].size(), 1u);
}

TEST_F(AdSystemTest, EachPaidEventIsReportedOnceWithItsRevenue) {
  Make();
  LoadPrimary(ads::AdFormat::Interstitial);
  LoadPrimary(ads::AdFormat::Banner);
  Request(true, "inter_hud_level_restart");
  // Amounts are in millionths of the currency unit: 1250000 becomes a revenue of 1.25.
  Object(ads::AdFormat::Interstitial)->listener.onPaid(ads::AdPaidEvent{1250000, "EUR"});
  Object(ads::AdFormat::Banner)->listener.onPaid(ads::AdPaidEvent{2000, "USD"});
  Step();
  ASSERT_EQ(m_attribution->Impressions().size(), 2u);
  const ads::AttributionAdImpression& inter = m_attribution->Impressions()[0];
  EXPECT_EQ(inter.format, ads::AdFormat::Interstitial);
  EXPECT_FLOAT_EQ(inter.revenue, 1.25f);
  EXPECT_EQ(inter.currency, "USD");
  EXPECT_EQ(inter.sdkName, "fake_primary");
  EXPECT_EQ(inter.networkName, "fake_primary");
  EXPECT_EQ(inter.placement, "inter_hud_level_restart");
  // A banner has no request behind it, so its impression carries the banner placement from the
  // settings, whereas the interstitial carries the one passed to Request.
  EXPECT_EQ(m_attribution->Impressions()[1].placement, m_settings.m_fallbackBannerPlacement);
  ASSERT_EQ(m_attribution->Events().size(), 2u);
  EXPECT_EQ(m_attribution->Events()[0].name, "admob_interstitial_revenue");
  EXPECT_FLOAT_EQ(m_attribution->Events()[0].value, 1.25f);
  EXPECT_EQ(m_attribution->Events()[0].firstDimension, "EUR");
  EXPECT_EQ(m_attribution->Events()[1].name, "admob_banner_revenue");
  // A paid event of an object that has been replaced is not counted again.
  Object(ads::AdFormat::Interstitial)->listener.onClosed();
  Step();
  Step();
  EXPECT_EQ(m_attribution->Impressions().size(), 2u);
}

TEST_F(AdSystemTest, AFailedPrimaryBannerFallsBackUntilAPrimaryOneLoads) {
  Make();
  AdSystemFakePrimary::Object* banner = Object(ads::AdFormat::Banner);
  ASSERT_NE(banner, nullptr);
  banner->listener.onFailedToLoad("no fill");
  Step();
  EXPECT_TRUE(m_system->shouldShowAdjoeBanner);
  EXPECT_FALSE(m_system->IsAdmobBannerShown());
  EXPECT_EQ(m_fallback->loads.back().first, ads::AdFormat::Banner);  // asked to load: none was ready
  SetFallbackReady(ads::AdFormat::Banner, true);
  // The fake sends no news when a fallback banner becomes ready, so the adapter has to find out by
  // asking during a frame.
  Step();
  EXPECT_TRUE(m_fallback->bannerShown);
  // The primary banner is tried again after a while, and takes over once it loads.
  for (int i = 0; i < static_cast<int>(ads::AdSystem::kReloadSeconds * 60.0f) + 2; ++i) {
    Step();
  }
  LoadPrimary(ads::AdFormat::Banner);
  EXPECT_FALSE(m_system->shouldShowAdjoeBanner);
  EXPECT_TRUE(m_system->IsAdmobBannerShown());
  EXPECT_FALSE(m_fallback->bannerShown);
}

TEST_F(AdSystemTest, WithoutAdvertisingConsentEveryLoadIsNonPersonalised) {
  for (bool consent : {false, true}) {
    SCOPED_TRACE(consent ? "consent" : "no consent");
    m_primary = std::make_shared<AdSystemFakePrimary::State>();
    m_fallback = std::make_shared<AdSystemFakeFallback::State>();
    // Set before Make, because loads go out during it and carry the consent of that moment.
    m_consent = consent;
    Make();
    ASSERT_EQ(m_primary->objects.size(), 3u);
    for (const auto& [id, object] : m_primary->objects) {
      EXPECT_EQ(object.request.nonPersonalised, !consent);
    }
    // Keeps the loop below from passing merely because there was nothing to check.
    ASSERT_FALSE(m_fallback->loadRequests.empty());
    for (const ads::AdRequest& request : m_fallback->loadRequests) {
      EXPECT_EQ(request.nonPersonalised, !consent);
    }
  }
}

TEST_F(AdSystemTest, WithThePrimaryNetworkOffEverythingComesFromTheFallback) {
  m_settings.m_primaryEnabled = false;
  // Make(true) would call the stored callback, which stays empty when the primary network is off,
  // and calling an empty std::function throws.
  Make(false);
  Step();
  EXPECT_EQ(m_primary->onInitialized, nullptr);  // never started
  EXPECT_TRUE(m_system->shouldShowAdjoeBanner);
  SetFallbackReady(ads::AdFormat::Interstitial, true);
  Request(true);
  ASSERT_EQ(m_fallback->shows.size(), 1u);
  m_fallback->shows[0].onClosed();
  EXPECT_EQ(m_answers[0], std::vector<ads::AdResults>{ads::AdResults::Success});
}

/// The adapter over the simulated networks: with every path switched on, each request is answered
/// once, and a seed replays the same answers.
std::vector<ads::AdResults> AdSystemSimulatedRun(uint32_t seed, int requests) {
  // Declared before the adapter, whose settings function returns a reference to it, so that it is
  // destroyed after the adapter.
  ads::VantrelSDKSettings settings;
  ads::AdSimParameters parameters;
  parameters.fill = 0.8f;
  parameters.fail = 0.1f;
  parameters.earlyClose = 0.2f;
  parameters.latency = 0.5f;
  auto screen = ads::SimulatedAdNetworkCore::MakeScreen(nullptr, 2.0f, 3.0f);
  // Neighbouring seeds share no network seed: 7 gives 15 and 16, 8 gives 17 and 18.
  ads::AdSystem system(std::make_unique<ads::SimulatedPrimaryAdNetwork>(
                           std::make_unique<ads::SimulatedAdNetworkCore>(screen, parameters, seed * 2 + 1)),
                       std::make_unique<ads::SimulatedFallbackAdNetwork>(
                           std::make_unique<ads::SimulatedAdNetworkCore>(screen, parameters, seed * 2 + 2)),
                       nullptr, [&settings]() -> const ads::VantrelSDKSettings& { return settings; });
  std::vector<ads::AdResults> answers;
  int answered = 0;
  // With 150 requests, i = 0, 3, ..., 147 ask for interstitials, 50 in all, and the other 100 for
  // rewarded advertisements.
  for (int i = 0; i < requests; ++i) {
    // Wait as the SDK does until something is ready (or a while), then ask.
    const bool interstitial = i % 3 == 0;
    // Waits at most 120 frames, two seconds, then asks regardless, so a request can also be made
    // with nothing ready.
    for (int frame = 0;
         frame < 120 && !system.IsReady(interstitial ? ads::AdKind::Interstitial : ads::AdKind::Rewarded);
         ++frame) {
      system.Update(1.0f / 60.0f);
    }
    // Counted before the call, as the answer can come inside RequestAd; the wait below then runs
    // no frames.
    const size_t before = answers.size();
    system.RequestAd("soak", interstitial, [&answers, &answered](ads::AdResults r) {
      answers.push_back(r);
      ++answered;
    });
    // The cap of 400 frames, about 6.7 seconds, turns an unanswered request into a failure instead
    // of a hang.
    for (int frame = 0; frame < 400 && answers.size() == before; ++frame) {
      system.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(answers.size(), before + 1) << "request " << i;
  }
  // Idle frames give a late or repeated answer time to arrive and upset the total.
  for (int frame = 0; frame < 400; ++frame) {
    system.Update(1.0f / 60.0f);
  }
  EXPECT_EQ(answered, requests);  // nothing late, nothing twice
  return answers;
}

TEST_F(AdSystemTest, OverTheSimulatedNetworksEveryPathIsTakenAndASeedReplaysIt) {
  const std::vector<ads::AdResults> first = AdSystemSimulatedRun(7, 150);
  EXPECT_EQ(AdSystemSimulatedRun(7, 150), first);
  // Catches a seed that has no effect, which the equality above would let through.
  EXPECT_NE(AdSystemSimulatedRun(8, 150), first);
  std::map<ads::AdResults, int> counts;
  for (ads::AdResults r : first) {
    ++counts[r];
  }
  // operator[] makes a zero for a result that did not occur, so a path not taken fails here.
  EXPECT_GT(counts[ads::AdResults::Success], 0);
  EXPECT_GT(counts[ads::AdResults::Aborted], 0);
  EXPECT_GT(counts[ads::AdResults::Fail], 0);
}

TEST(AdSimParametersTest, TheCommandLineTextIsReadOrRefusedWithAReason) {
  struct Case {
    const char* text;
    std::optional<ads::AdSimParameters> expected;
    const char* errorPart;
  };
  // Keys left out keep their defaults: "latency=0" yields fill 1, fail 0 and early-close 0. Keys
  // may come in any order. NaN has its own case because it compares false with both ends of a
  // range, so a plain test for too low or too high would accept it.
  const std::vector<Case> cases = {
      {"fill=0.8,fail=0.1,early-close=0.2", ads::AdSimParameters{0.8f, 0.1f, 0.2f, 1.0f}, ""},
      {"latency=0", ads::AdSimParameters{1.0f, 0.0f, 0.0f, 0.0f}, ""},
      {"early-close=1,fill=0", ads::AdSimParameters{0.0f, 0.0f, 1.0f, 1.0f}, ""},
      {"", std::nullopt, "expected key=value"},
      {"fill", std::nullopt, "not key=value"},
      {"fill=1.5", std::nullopt, "fill takes a number from 0 to 1"},
      {"fail=-0.1", std::nullopt, "fail takes a number"},
      {"latency=61", std::nullopt, "0 to 60 seconds"},
      {"fill=0.5x", std::nullopt, "fill takes a number"},
      {"fill=nan", std::nullopt, "fill takes a number"},
      {"speed=2", std::nullopt, "unknown key 'speed'"},
      {"fill=0.5,", std::nullopt, "not key=value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const std::optional<ads::AdSimParameters> parsed = ads::AdSimParameters::Parse(c.text, error);
    // An ASSERT, because the branch below reads c.expected, which is empty in the refusal cases.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << error;
    if (parsed) {
      EXPECT_FLOAT_EQ(parsed->fill, c.expected->fill);
      EXPECT_FLOAT_EQ(parsed->fail, c.expected->fail);
      EXPECT_FLOAT_EQ(parsed->earlyClose, c.expected->earlyClose);
      EXPECT_FLOAT_EQ(parsed->latency, c.expected->latency);
    } else {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
  std::string warning;
  // Clamped holds values that Parse would refuse: 2 becomes 1, -1 becomes 0 and 100 becomes 60.
  // The 0.5 is in range, so it stays as it is and out of the warning.
  const ads::AdSimParameters held = ads::AdSimParameters{2.0f, -1.0f, 0.5f, 100.0f}.Clamped(warning);
  EXPECT_EQ(held.fill, 1.0f);
  EXPECT_EQ(held.fail, 0.0f);
  EXPECT_EQ(held.earlyClose, 0.5f);
  EXPECT_EQ(held.latency, 60.0f);
  EXPECT_EQ(warning, "fill held to 0 to 1, fail held to 0 to 1, latency held to 0 to 60 seconds");
}

}  // namespace
