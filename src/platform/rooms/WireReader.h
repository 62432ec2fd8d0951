// Reads what WireWriter wrote from bytes that came off the network. Every read checks the bytes
// left and the caps of Limits.h; the first failure makes the reader fail for good, and every
// later read returns a harmless default, so a decoder checks Ok() once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/rooms/Value.h"

namespace Brenso::Rooms {

class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint8_t U8();
    bool Bool();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint64_t U64();
    std::string Text(std::size_t maxLength);
    std::vector<std::uint8_t> Bytes(std::size_t maxLength);
    Value GetValue(std::size_t maxTextLength);
    Properties GetProperties(std::size_t maxCount);
    // A count of following items, refused above the cap.
    std::size_t Count(std::size_t maxCount);

    void Fail() { ok_ = false; }
    bool Ok() const { return ok_; }
    // True when everything was read and nothing is left over: trailing bytes mean a bad message.
    bool Finished() const { return ok_ && position_ == data_.size(); }
    std::size_t Remaining() const { return ok_ ? data_.size() - position_ : 0; }

private:
    bool Need(std::size_t n);

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

} // namespace Brenso::Rooms
