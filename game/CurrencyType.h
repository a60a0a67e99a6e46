#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace game {

/// The currencies of the game; the value is also the index into the tuning record's
/// `m_currencyIcons`. Coins is the only one.
enum class CurrencyType : int32_t { Coins = 0 };
PF_ENUM(CurrencyType, Coins)

}  // namespace game
