// Easing: the classic closed forms.
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brenso::Tween {
namespace {

// Maps linear progress to eased progress for each curve. Most families define only their ease-in
// form; Out mirrors it and InOut joins two half-size copies, both through function pointers.
// Bounce is written the other way round, with the ease-out form as the base. Evaluate clamps the
// progress and then picks the curve.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabola pieces, each shifted to its own low point. As n equals d squared, the first
// reaches 1 at t = 1/d, and the later ones dip to 0.75, 0.9375 and 0.984375 and come back to 1
// where they meet.
float OutBounce(float t)
{
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// For InPow2, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875, so the halves
// are symmetric and meet at 0.5.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float InPow2(float t) { return t * t; }
float InPow3(float t) { return t * t * t; }
float InPow4(float t) { return t * t * t * t; }
float InPow5(float t) { return t * t * t * t * t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would give about 0.001 at 0, so the start is pinned to exactly 0.
float InExpo(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
// Goes below 0 early on: t = 0.5 gives about -0.088.
float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float InElastic(float t)
{
    // The formula is slightly off 0 at the start, so both ends are returned exactly.
    if (t == 0 || t == 1)
        return t;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float Out(float t, float (*in)(float)) { return 1 - in(1 - t); }

} // namespace

float Evaluate(Ease ease, float t)
{
    // InCirc relies on this range, as its square root needs 1 - t * t not to be negative.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return InPow2(t);
    case Ease::OutQuad:
        return Out(t, InPow2);
    case Ease::InOutQuad:
        return InOut(t, InPow2);
    case Ease::InCubic:
        return InPow3(t);
    case Ease::OutCubic:
        return Out(t, InPow3);
    case Ease::InOutCubic:
        return InOut(t, InPow3);
    case Ease::InQuart:
        return InPow4(t);
    case Ease::OutQuart:
        return Out(t, InPow4);
    case Ease::InOutQuart:
        return InOut(t, InPow4);
    case Ease::InQuint:
        return InPow5(t);
    case Ease::OutQuint:
        return Out(t, InPow5);
    case Ease::InOutQuint:
        return InOut(t, InPow5);
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return Out(t, InSine);
    case Ease::InOutSine:
        return InOut(t, InSine);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return t == 1 ? 1 : Out(t, InExpo);
    case Ease::InOutExpo:
        return t == 0 || t == 1 ? t : InOut(t, InExpo);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return Out(t, InCirc);
    case Ease::InOutCirc:
        return InOut(t, InCirc);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return Out(t, InBack);
    case Ease::InOutBack: {
        // The in-out form overshoots by the larger constant, as designers expect of it.
        float u = 2 * t;
        if (u < 1)
            return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
        // Moves the second half to -1..0; at u = -1 the formula gives 0.5, where the first half
        // ends.
        u -= 2;
        return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return Out(t, InElastic);
    case Ease::InOutElastic:
        return InOut(t, InElastic);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, InBounce);
    }
    // Reached only for a value outside the enumerators, which then acts as linear.
    return t;
}

} // namespace Brenso::Tween
