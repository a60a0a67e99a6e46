/*
 * Writes analytics events to a local store while the player consents and deletes the store when
 * consent is missing. Record opens the store on first use, and Update watches the consent and has
 * to be called regularly for a withdrawal to take effect. Both share the store and its session
 * number.
 */
#include "ads/AnalyticsRecorder.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace ads {

namespace {
// Trimming every so many events keeps a long session within the caps without a cost per event.
constexpr int kAnalyticsTrimEvery = 500;
}  // namespace

AnalyticsRecorder::AnalyticsRecorder(std::string dataDir, std::function<bool()> hasConsent,
                                     std::function<double()> now, AnalyticsStore::Limits limits)
    : m_hasConsent(std::move(hasConsent)), m_now(std::move(now)), m_limits(limits) {
  if (!dataDir.empty()) {
    m_path = (std::filesystem::path(dataDir) / AnalyticsStore::kFileName).string();
  }
}

bool AnalyticsRecorder::EnsureOpen() {
  if (m_store != nullptr) {
    return true;
  }
  if (m_path.empty() || m_unavailable) {
    return false;
  }
  std::string error;
  m_store = AnalyticsStore::OpenForWriting(m_path, m_limits, error);
  if (m_store == nullptr) {
    // Remembered, so a failed opening is warned about once and not tried again with each event.
    m_unavailable = true;
    engine::Log::Warning("analytics store unavailable: " + error);
    return false;
  }
  m_session = m_store->BeginSession();
  m_store->Trim(m_now());
  return true;
}

bool AnalyticsRecorder::Record(const std::string& name, const AnalyticsParameters& parameters) {
  if (!m_hasConsent || !m_hasConsent()) {
    return false;
  }
  if (!EnsureOpen()) {
    return false;
  }
  const bool written = m_store->Append(m_now(), m_session, name, AnalyticsParametersToJson(parameters));
  // Counts attempts, including failed writes; the 500th trims and starts the count again.
  if (++m_appendsSinceTrim >= kAnalyticsTrimEvery) {
    m_appendsSinceTrim = 0;
    m_store->Trim(m_now());
  }
  return written;
}

void AnalyticsRecorder::Update() {
  const bool consent = m_hasConsent && m_hasConsent();
  // The first check also removes a store left by an earlier run. Later checks act only on a change
  // from consent to none, so the deletion is not repeated on each call.
  const bool firstCheck = !m_checkedOnce;
  m_checkedOnce = true;
  // Withdrawn in this run, or missing at its start: what was stored goes.
  const bool withdrawn = !consent && (m_hadConsent || firstCheck);
  m_hadConsent = consent;
  if (!withdrawn) {
    return;
  }
  // Closed before its file is deleted. If consent returns, the next Record opens a store and
  // begins a new session.
  m_store.reset();
  m_session = 0;
  std::error_code code;
  if (!m_path.empty() && std::filesystem::exists(m_path, code)) {
    if (AnalyticsStore::Erase(m_path)) {
      engine::Log::Info("analytics store deleted: no analytics consent");
    } else {
      engine::Log::Warning("analytics store could not be deleted: " + m_path);
    }
  }
}

}  // namespace ads
