/*
 * Gates an analytics event on the SDK being ready, then rebuilds its parameters as the SDK's own
 * list before logging it. The result tells whether the event was handed over, not whether every
 * parameter survived.
 */
#include "game/KitFirebase.h"

#include <vector>

#include "ads/AppAnalyticsSDK.h"
#include "engine/core/Log.h"
#include "game/IFirebase.h"

namespace game {

bool KitFirebase::SendEvent(IFirebase* firebaseInterface, const std::string& eventId,
                            const ads::AnalyticsParameters* parameters) {
  if (firebaseInterface == nullptr || firebaseInterface->GetFirebaseApp() == nullptr) {
    return false;
  }
  if (parameters == nullptr) {
    ads::AppAnalyticsSDK::LogEvent(eventId, {});
    return true;
  }
  std::vector<ads::AppAnalyticsParameter> converted;
  converted.reserve(parameters->size());
  for (const auto& [name, value] : *parameters) {
    // The SDK list gets one integer and one floating-point width, so int32_t is widened to int64_t
    // and float to double; neither loses value.
    if (const auto* i = std::get_if<int32_t>(&value)) {
      converted.push_back({name, static_cast<int64_t>(*i)});
    } else if (const auto* l = std::get_if<int64_t>(&value)) {
      converted.push_back({name, *l});
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      converted.push_back({name, *s});
    } else if (const auto* f = std::get_if<float>(&value)) {
      converted.push_back({name, static_cast<double>(*f)});
    } else if (const auto* d = std::get_if<double>(&value)) {
      converted.push_back({name, *d});
    } else {
      // Only this parameter is skipped; the loop goes on, and the event is still sent with the
      // others.
      engine::Log::Error(std::string("firebase parameter conversion: unknown type: ") +
                         ads::AnalyticsValueKindName(value));
    }
  }
  ads::AppAnalyticsSDK::LogEvent(eventId, std::move(converted));
  return true;
}

}  // namespace game
