/*
 * Keeps one slot per format and placement and moves it from Empty through Loading to Ready and
 * back. Load starts the wait, Update ends it with a fill draw, and Show empties a ready slot
 * before it knows how the show will go, so a new Load is needed each time. The core draws the
 * chances and runs the screen, and its outcome is turned into the listener's calls. Banners use
 * the same slots but are only flagged as shown.
 */
#include "ads/SimulatedFallbackAdNetwork.h"

#include <memory>

namespace ads {

SimulatedFallbackAdNetwork::SimulatedFallbackAdNetwork(std::unique_ptr<SimulatedAdNetworkCore> core)
    : m_core(std::move(core)) {}

void SimulatedFallbackAdNetwork::Load(AdFormat format, const std::string& placement,
                                      const AdRequest& request) {
  Slot& slot = m_slots[Key{format, placement}];
  // A slot that is loading or ready ignores the repeat, so its wait is not restarted and the
  // request is not counted.
  if (slot.state != State::Empty) {
    return;
  }
  slot.state = State::Loading;
  slot.loadLeft = m_core->Latency();
  if (request.nonPersonalised) {
    ++m_nonPersonalisedLoads;
  }
}

bool SimulatedFallbackAdNetwork::IsReady(AdFormat format, const std::string& placement) const {
  auto found = m_slots.find(Key{format, placement});
  return found != m_slots.end() && found->second.state == State::Ready;
}

void SimulatedFallbackAdNetwork::Show(AdFormat format, const std::string& placement,
                                      const std::string& userId, ShowListener listener) {
  m_lastUserId = userId;
  auto found = m_slots.find(Key{format, placement});
  if (found == m_slots.end() || found->second.state != State::Ready || format == AdFormat::Banner) {
    if (listener.onError) {
      listener.onError("no advertisement ready");
    }
    return;
  }
  Slot& slot = found->second;
  // Shown, failed or expired: the advertisement is used up either way.
  slot.state = State::Empty;
  // Age counts only here; IsReady goes by the state alone.
  if (slot.readySeconds >= kExpirySeconds) {
    if (listener.onExpired) {
      listener.onExpired();
    }
    return;
  }
  if (m_core->DrawFailure()) {
    const std::string message = m_core->DrawMessage() ? "internal error" : "";
    if (listener.onError) {
      listener.onError(message);
    }
    return;
  }
  const AdKind kind = format == AdFormat::Rewarded ? AdKind::Rewarded : AdKind::Interstitial;
  // Present reports a busy screen before it returns. The flag, shared with the callback because
  // that can outlive this call, then keeps onShown from following onError.
  auto busy = std::make_shared<bool>(false);
  m_core->Present(kind, placement, [listener, format, busy](AdOutcome outcome) {
    if (outcome == AdOutcome::Failed) {
      *busy = true;
      if (listener.onError) {
        listener.onError("another advertisement is on the screen");
      }
      return;
    }
    if (outcome == AdOutcome::Completed && format == AdFormat::Rewarded && listener.onReward) {
      listener.onReward();
    }
    if (listener.onClosed) {
      listener.onClosed();
    }
  });
  if (!*busy && listener.onShown) {
    listener.onShown();
  }
}

void SimulatedFallbackAdNetwork::ShowBanner(const std::string& placement) {
  if (IsReady(AdFormat::Banner, placement)) {
    m_bannerShown = true;
  }
}

void SimulatedFallbackAdNetwork::Update(float unscaledDeltaTime) {
  // Goes before the loop: listeners called from here may Load and add to m_slots, and such a slot
  // already loses this frame's time below.
  m_core->Update(unscaledDeltaTime);
  for (auto& [key, slot] : m_slots) {
    if (slot.state == State::Loading) {
      slot.loadLeft -= unscaledDeltaTime;
      if (slot.loadLeft <= 0.0f) {
        slot.state = m_core->DrawFill() ? State::Ready : State::Empty;
        slot.readySeconds = 0.0f;
      }
    } else if (slot.state == State::Ready) {
      slot.readySeconds += unscaledDeltaTime;
    }
  }
}

}  // namespace ads
