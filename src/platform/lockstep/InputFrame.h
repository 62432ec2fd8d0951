// The keys one player pressed for one tick: a set of key bytes, listed in increasing order. Kept
// as one bit a key, so a frame is copied and stored every tick without reaching the heap.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Brenso::Lockstep {

class InputFrame {
public:
    void Set(uint8_t key, bool pressed)
    {
        const uint64_t bit = uint64_t{1} << (key % 64);
        if (pressed)
            words_[key / 64] |= bit;
        else
            words_[key / 64] &= ~bit;
    }
    bool Get(uint8_t key) const { return (words_[key / 64] >> (key % 64)) & 1; }
    // The pressed keys in increasing order, each once.
    std::vector<uint8_t> Keys() const
    {
        std::vector<uint8_t> keys;
        for (int key = 0; key < 256; ++key)
            if (Get(static_cast<uint8_t>(key)))
                keys.push_back(static_cast<uint8_t>(key));
        return keys;
    }
    bool Empty() const { return (words_[0] | words_[1] | words_[2] | words_[3]) == 0; }
    void Clear() { words_ = {}; }

    friend bool operator==(const InputFrame&, const InputFrame&) = default;

private:
    std::array<uint64_t, 4> words_{};
};

} // namespace Brenso::Lockstep
