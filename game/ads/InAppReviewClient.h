#pragma once

#include <cstdint>
#include <functional>

#include "engine/content/EnumTraits.h"

namespace game {

/// The error codes of the in-app review service.
enum class ReviewErrorCode : int32_t {
  NoError = 0,
  ServiceUnavailable = 1,
  StoreNotFound = 2,
  InvalidRequest = 3,
  InternalError = 4,
};
PF_ENUM(ReviewErrorCode, NoError, ServiceUnavailable, StoreNotFound, InvalidRequest, InternalError)

/// What the request step hands to the launch step.
struct ReviewTicket {
  int id = 0;
};

/// The platform's in-app review service: first a ticket is requested, then the review flow is
/// launched with it. Each operation completes later, exactly once, on the main thread, never
/// inside the call that started it; the owner calls Update once per frame so completions can be
/// delivered. Main thread only.
class InAppReviewClient {
 public:
  using RequestDone = std::function<void(ReviewErrorCode error, ReviewTicket ticket)>;
  using LaunchDone = std::function<void(ReviewErrorCode error)>;

  virtual ~InAppReviewClient() = default;
  /// Asks for a review ticket; `done` gets NoError and the ticket, or an error.
  virtual void RequestReviewFlow(RequestDone done) = 0;
  /// Shows the review flow for `ticket`; `done` gets NoError once the player is through with it.
  virtual void LaunchReviewFlow(const ReviewTicket& ticket, LaunchDone done) = 0;
  /// Delivers completions that are due.
  virtual void Update() = 0;
};

}  // namespace game
