/*
 * Tracks each advertisement object by an integer handle, from Load until Destroy. Update counts
 * down the loads and FinishLoad settles each with a fill draw; Show passes a loaded one to the
 * core, whose outcome comes back through EndShow. Listeners may destroy objects or load new ones
 * while they run, so the code copies a listener before calling it and looks the handle up again
 * afterwards instead of trusting an old reference.
 */
#include "ads/SimulatedPrimaryAdNetwork.h"

#include <vector>

namespace ads {

namespace {

// Micros are millionths of the currency unit, so 12500 is 0.0125 USD; a value outside the enum
// pays 0.
int64_t SimulatedPrimaryPaidMicros(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return 2000;
    case AdFormat::Interstitial:
      return 12500;
    case AdFormat::Rewarded:
      return 25000;
  }
  return 0;
}

}  // namespace

SimulatedPrimaryAdNetwork::SimulatedPrimaryAdNetwork(std::unique_ptr<SimulatedAdNetworkCore> core)
    : m_core(std::move(core)) {}

// Only stored here, so the caller is not called back from inside Initialize; a second call before
// Update replaces the first.
void SimulatedPrimaryAdNetwork::Initialize(std::function<void()> onInitialized) {
  m_onInitialized = std::move(onInitialized);
}

int SimulatedPrimaryAdNetwork::Load(AdFormat format, const std::string& unitId, const AdRequest& request,
                                    Listener listener) {
  // Handles count up from 1 and a destroyed one is not handed out again, so a stale handle finds
  // nothing.
  const int id = m_nextId++;
  Ad& ad = m_ads[id];
  ad.format = format;
  ad.unitId = unitId;
  ad.listener = std::move(listener);
  ad.loadLeft = m_core->Latency();
  if (request.nonPersonalised) {
    ++m_nonPersonalisedLoads;
  }
  return id;
}

bool SimulatedPrimaryAdNetwork::IsLoaded(int ad) const {
  auto found = m_ads.find(ad);
  return found != m_ads.end() && found->second.state == State::Loaded;
}

void SimulatedPrimaryAdNetwork::Show(int id) {
  auto found = m_ads.find(id);
  if (found == m_ads.end()) {
    return;
  }
  Ad& ad = found->second;
  // Copies: a reaction may destroy the object.
  const Listener listener = ad.listener;
  if (ad.state != State::Loaded || ad.format == AdFormat::Banner) {
    if (listener.onFailedToShow) {
      listener.onFailedToShow("the advertisement is not loaded");
    }
    return;
  }
  if (m_core->DrawFailure()) {
    // A failed show uses the object up, whereas showing one that is not loaded leaves its state as
    // it was.
    ad.state = State::Shown;
    if (listener.onFailedToShow) {
      listener.onFailedToShow("internal error");
    }
    return;
  }
  // Set before Present, which on a busy screen runs EndShow at once; set afterwards, it would
  // overwrite Shown and the check below would let onOpening through.
  ad.state = State::Showing;
  const AdKind kind = ad.format == AdFormat::Rewarded ? AdKind::Rewarded : AdKind::Interstitial;
  const int64_t micros = SimulatedPrimaryPaidMicros(ad.format);
  m_core->Present(kind, ad.unitId, [this, id](AdOutcome outcome) { EndShow(id, outcome); });
  if (auto still = m_ads.find(id); still == m_ads.end() || still->second.state != State::Showing) {
    return;  // the screen was busy: the failure has been reported
  }
  if (listener.onOpening) {
    listener.onOpening();
  }
  if (listener.onPaid) {
    listener.onPaid(AdPaidEvent{micros, "USD"});
  }
}

// Finds nothing if the object was destroyed while on the screen; the advertisement still runs out
// there, but its listener hears no more.
void SimulatedPrimaryAdNetwork::EndShow(int id, AdOutcome outcome) {
  auto found = m_ads.find(id);
  if (found == m_ads.end()) {
    return;
  }
  found->second.state = State::Shown;
  const Listener listener = found->second.listener;
  if (outcome == AdOutcome::Failed) {
    if (listener.onFailedToShow) {
      listener.onFailedToShow("another advertisement is on the screen");
    }
    return;
  }
  if (outcome == AdOutcome::Completed && found->second.format == AdFormat::Rewarded &&
      listener.onRewardEarned) {
    listener.onRewardEarned();
  }
  if (listener.onClosed) {
    listener.onClosed();
  }
}

void SimulatedPrimaryAdNetwork::Destroy(int ad) {
  m_ads.erase(ad);
}

void SimulatedPrimaryAdNetwork::FinishLoad(int id) {
  // An earlier listener in the same Update may have destroyed this one.
  auto found = m_ads.find(id);
  if (found == m_ads.end()) {
    return;
  }
  Ad& ad = found->second;
  const bool filled = m_core->DrawFill();
  ad.state = filled ? State::Loaded : State::Failed;
  const Listener listener = ad.listener;
  const AdFormat format = ad.format;
  if (!filled) {
    if (listener.onFailedToLoad) {
      listener.onFailedToLoad("no fill");
    }
    return;
  }
  if (listener.onLoaded) {
    listener.onLoaded();
  }
  if (format == AdFormat::Banner && listener.onPaid) {
    listener.onPaid(AdPaidEvent{SimulatedPrimaryPaidMicros(format), "USD"});
  }
}

void SimulatedPrimaryAdNetwork::Update(float unscaledDeltaTime) {
  if (m_onInitialized) {
    std::function<void()> done = std::move(m_onInitialized);
    // Emptied before the call, as a moved-from std::function has no specified content and could
    // otherwise run again on the next Update.
    m_onInitialized = nullptr;
    done();
  }
  m_core->Update(unscaledDeltaTime);
  // Reactions may load or destroy objects: walk a snapshot of the handles.
  std::vector<int> finished;
  for (auto& [id, ad] : m_ads) {
    if (ad.state == State::Loading) {
      ad.loadLeft -= unscaledDeltaTime;
      if (ad.loadLeft <= 0.0f) {
        finished.push_back(id);
      }
    }
  }
  for (int id : finished) {
    FinishLoad(id);
  }
}

}  // namespace ads
