// Frame clock. Values change once per frame (Application sets them); read anywhere on the main
// thread. Scaled time stops when the time scale is 0; unscaled and real time go on.
#pragma once

namespace Brenso::Engine {

class Time {
public:
    static float DeltaTime(); // scaled frame step (FixedDeltaTime inside FixedUpdate)
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale); // negative values are taken as 0
    static long long FrameCount();
    static double TimeSinceStart(); // scaled time of the current frame
    static double UnscaledTimeSinceStart();
    static double RealtimeSinceStartup(); // wall clock; in tests driven by the injected frame time
    static int TargetFrameRate();         // <= 0: as fast as possible
    static void SetTargetFrameRate(int fps);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static bool InFixedStep();

    // Application internals: start a frame with this unscaled step.
    static void BeginFrame(float unscaledStep);
    static void SetInFixedStep(bool inFixed);
    static void Reset();
};

} // namespace Brenso::Engine
