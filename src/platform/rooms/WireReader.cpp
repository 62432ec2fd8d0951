// Bounds-checked decoding of the wire types.
#include "platform/rooms/WireReader.h"

#include "platform/rooms/Limits.h"

namespace Brenso::Rooms {

// Decodes little-endian numbers, length-prefixed text and bytes, and tagged values by moving one
// position through the data. Need() is asked before the position moves, so the position stays
// within the data and the subtraction here cannot wrap, whereas position_ + n could for a huge n.
// Larger reads are built from the small ones and share their failure state.
bool WireReader::Need(std::size_t n)
{
    if (!ok_ || data_.size() - position_ < n) {
        ok_ = false;
        return false;
    }
    return true;
}

std::uint8_t WireReader::U8()
{
    if (!Need(1))
        return 0;
    return data_[position_++];
}

bool WireReader::Bool()
{
    const std::uint8_t v = U8();
    // Only 0 and 1 are accepted, so each boolean has one encoding.
    if (v > 1)
        Fail();
    return v == 1;
}

std::uint16_t WireReader::U16()
{
    if (!Need(2))
        return 0;
    // Low byte first: 0x34 then 0x12 gives 0x1234.
    const auto v = static_cast<std::uint16_t>(data_[position_] | (data_[position_ + 1] << 8));
    position_ += 2;
    return v;
}

std::uint32_t WireReader::U32()
{
    if (!Need(4))
        return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(data_[position_ + i]) << (8 * i);
    position_ += 4;
    return v;
}

std::uint64_t WireReader::U64()
{
    if (!Need(8))
        return 0;
    std::uint64_t v = 0;
    // Widened before the shift, because the last byte moves by 56 bits, more than a 32-bit int
    // holds.
    for (int i = 0; i < 8; ++i)
        v |= static_cast<std::uint64_t>(data_[position_ + i]) << (8 * i);
    position_ += 8;
    return v;
}

std::string WireReader::Text(std::size_t maxLength)
{
    const std::size_t n = U16();
    // After a failed length read n is 0, and Need(0) still refuses because ok_ is already false.
    // The cap is tested before anything is allocated.
    if (n > maxLength || !Need(n)) {
        Fail();
        return {};
    }
    std::string text(reinterpret_cast<const char*>(data_.data() + position_), n);
    position_ += n;
    return text;
}

std::vector<std::uint8_t> WireReader::Bytes(std::size_t maxLength)
{
    const std::size_t n = U32();
    if (n > maxLength || !Need(n)) {
        Fail();
        return {};
    }
    std::vector<std::uint8_t> bytes(data_.begin() + static_cast<std::ptrdiff_t>(position_),
                                    data_.begin() + static_cast<std::ptrdiff_t>(position_ + n));
    position_ += n;
    return bytes;
}

Value WireReader::GetValue(std::size_t maxTextLength)
{
    // A failed tag read gives 0, which is None, so only Ok() tells it from a real None.
    switch (U8()) {
    case static_cast<std::uint8_t>(Value::Kind::None):
        return {};
    case static_cast<std::uint8_t>(Value::Kind::Bool):
        return Value(Bool());
    case static_cast<std::uint8_t>(Value::Kind::Int):
        return Value(I32());
    case static_cast<std::uint8_t>(Value::Kind::Text):
        return Value(Text(maxTextLength));
    default:
        Fail();
        return {};
    }
}

std::size_t WireReader::Count(std::size_t maxCount)
{
    const std::size_t n = U16();
    if (n > maxCount) {
        Fail();
        return 0;
    }
    return n;
}

Properties WireReader::GetProperties(std::size_t maxCount)
{
    Properties properties;
    const std::size_t n = Count(maxCount);
    for (std::size_t i = 0; i < n && ok_; ++i) {
        std::string key = Text(Limits::MaxKeyLength);
        Value value = GetValue(Limits::MaxTextLength);
        if (key.empty() || properties.contains(key))
            Fail(); // one value per key
        properties.emplace(std::move(key), std::move(value));
    }
    // Entries read before the failure are dropped, so no caller sees half a map.
    if (!ok_)
        return {};
    return properties;
}

} // namespace Brenso::Rooms
