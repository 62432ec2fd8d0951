// Appends little-endian integers, texts, typed values and property tables to a byte buffer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/rooms/Value.h"

namespace Brenso::Rooms {

class WireWriter {
public:
    WireWriter() = default;
    // Writes into `buffer` from its start, keeping the capacity it already has.
    explicit WireWriter(std::vector<std::uint8_t> buffer) : bytes_(std::move(buffer)) { bytes_.clear(); }

    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U64(std::uint64_t v);
    // Texts carry a 16-bit length; callers keep them within the caps of Limits.h.
    void Text(const std::string& text);
    void Bytes(std::span<const std::uint8_t> data);
    void Put(const Value& value);
    void Put(const Properties& properties);

    const std::vector<std::uint8_t>& Data() const { return bytes_; }
    std::vector<std::uint8_t>& Data() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace Brenso::Rooms
