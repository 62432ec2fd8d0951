// Test support: the wall-clock budget of a wait on a condition. A budget only bounds how long a
// test waits for something to happen; slow builds (the sanitizers) and loaded machines get more
// time by a factor, so a wait never fails on speed alone. The factor is the build's
// BRENSO_TEST_TIME_SCALE, or the environment variable of that name when it is set.
#pragma once

#include <chrono>
#include <cstdlib>

#ifndef BRENSO_TEST_TIME_SCALE
#define BRENSO_TEST_TIME_SCALE 1
#endif

namespace Brenso::Testing {

inline double TimeScale()
{
    static const double scale = [] {
        if (const char* text = std::getenv("BRENSO_TEST_TIME_SCALE")) {
            char* end = nullptr;
            const double value = std::strtod(text, &end);
            if (end != text && value >= 1.0)
                return value;
        }
        return static_cast<double>(BRENSO_TEST_TIME_SCALE);
    }();
    return scale;
}

template <class Rep, class Period> std::chrono::milliseconds WaitBudget(std::chrono::duration<Rep, Period> budget)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double, std::milli>(budget) *
                                                                 TimeScale());
}

inline float WaitBudgetSeconds(float seconds) { return static_cast<float>(seconds * TimeScale()); }

} // namespace Brenso::Testing
