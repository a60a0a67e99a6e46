#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace engine {

/// The shape of a tween's progress over its duration (the usual Penner curves: In starts slow,
/// Out ends slow, InOut does both; Back overshoots by 10 %, Elastic springs, Bounce bounces).
enum class Ease : int32_t {
  Linear = 1,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};
PF_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
        InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, InElastic,
        OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce)

/// How a tween with several loops runs them: each from the start (Restart), back and forth
/// (Yoyo), or each going on from where the last ended (Incremental).
enum class LoopType : int32_t { Restart = 0, Yoyo = 1, Incremental = 2 };
PF_ENUM(LoopType, Restart, Yoyo, Incremental)

}  // namespace engine
