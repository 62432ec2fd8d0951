// CRC-32 (IEEE 802.3 polynomial) of a byte range, for the optional frame check.
#pragma once

#include <cstdint>
#include <span>

namespace Brenso::Rooms {

std::uint32_t Crc32(std::span<const std::uint8_t> data);

} // namespace Brenso::Rooms
