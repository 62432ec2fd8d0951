// XorShift64: a small repeatable generator of 64-bit words for the randomised arithmetic tests.
#pragma once

#include <cstdint>

class XorShift64 {
public:
    explicit XorShift64(uint64_t seed) : state_(seed) {}
    uint64_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

private:
    uint64_t state_;
};
