// The keys one player pressed for one tick: key bytes in increasing order, each once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Brenso::Lockstep {

class InputFrame {
public:
    void Set(uint8_t key, bool pressed)
    {
        auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
        const bool present = at != keys_.end() && *at == key;
        if (pressed && !present)
            keys_.insert(at, key);
        else if (!pressed && present)
            keys_.erase(at);
    }
    bool Get(uint8_t key) const { return std::binary_search(keys_.begin(), keys_.end(), key); }
    const std::vector<uint8_t>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    void Clear() { keys_.clear(); }

    friend bool operator==(const InputFrame&, const InputFrame&) = default;

private:
    std::vector<uint8_t> keys_;
};

} // namespace Brenso::Lockstep
