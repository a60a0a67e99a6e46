/*
 * Registers the shake parameters with the engine's type builder under their member names; a
 * parameter added to the struct needs its own line here.
 */
#include "helper_kit/CameraScreenShakeParams.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_RECORD(CameraScreenShakeParams) {
  type.Field("duration", &CameraScreenShakeParams::duration);
  type.Field("amount", &CameraScreenShakeParams::amount);
  type.Field("shakeDeltaTime", &CameraScreenShakeParams::shakeDeltaTime);
  type.Field("lerpSpeedDuringShake", &CameraScreenShakeParams::lerpSpeedDuringShake);
  type.Field("lerpSpeedBack", &CameraScreenShakeParams::lerpSpeedBack);
}

}  // namespace helperkit
