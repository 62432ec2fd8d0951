// Little-endian encoding of the wire types.
#include "platform/rooms/WireWriter.h"

namespace Brenso::Rooms {

void WireWriter::U16(std::uint16_t v)
{
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8));
}

// Shifting by 0, 8, 16 and 24 makes the low byte go out first, whatever the byte order of the
// machine: 0x01020304 becomes 04 03 02 01.
void WireWriter::U32(std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        U8(static_cast<std::uint8_t>(v >> shift));
}

void WireWriter::U64(std::uint64_t v)
{
    for (int shift = 0; shift < 64; shift += 8)
        U8(static_cast<std::uint8_t>(v >> shift));
}

void WireWriter::Text(const std::string& text)
{
    // The cut at 65535 bytes keeps the prefix equal to the number of bytes that follow; a bare
    // cast of 65536 would write a length of 0.
    const std::size_t n = text.size() > 0xFFFF ? 0xFFFF : text.size();
    U16(static_cast<std::uint16_t>(n));
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
}

void WireWriter::Bytes(std::span<const std::uint8_t> data)
{
    U32(static_cast<std::uint32_t>(data.size()));
    bytes_.insert(bytes_.end(), data.begin(), data.end());
}

void WireWriter::Put(const Value& value)
{
    // The kind goes first as a one-byte tag, so the numeric values of Kind are part of the format.
    // None is the tag alone.
    U8(static_cast<std::uint8_t>(value.GetKind()));
    switch (value.GetKind()) {
    case Value::Kind::None:
        break;
    case Value::Kind::Bool:
        Bool(*value.AsBool());
        break;
    case Value::Kind::Int:
        I32(*value.AsInt());
        break;
    case Value::Kind::Text:
        Text(*value.AsText());
        break;
    }
}

void WireWriter::Put(const Properties& properties)
{
    U16(static_cast<std::uint16_t>(properties.size()));
    for (const auto& [key, value] : properties) {
        Text(key);
        Put(value);
    }
}

} // namespace Brenso::Rooms
