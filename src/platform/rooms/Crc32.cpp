// Table-driven CRC-32.
#include "platform/rooms/Crc32.h"

#include <array>

namespace Brenso::Rooms {

namespace {

// Computes CRC-32 a byte at a time from a table built at compile time. Each entry is its index
// after eight shift-and-xor steps, so one lookup replaces eight bit steps.
constexpr std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto Table = MakeTable();

} // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> data)
{
    // Starting from all ones makes leading zero bytes change the result.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : data)
        c = Table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace Brenso::Rooms
