// Frame clock state. Real time advances by the unscaled step so that injected frame times drive
// every clock the same way in tests and replays.
#include "platform/engine/Time.h"

#include <algorithm>

namespace Brenso::Engine {

namespace {
// BeginFrame advances one process-wide clock, and the getters read what it left. A new time scale
// reaches DeltaTime with the next BeginFrame, not within the current frame. While the fixed-step
// flag is set, DeltaTime returns the fixed step instead, and the stored frame step stays as it
// was.
struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    long long frames = 0;
    double scaled = 0.0;
    double unscaled = 0.0;
    int targetFrameRate = 60;
    float fixedDelta = 0.02f;
    bool inFixed = false;
};
Clock& State()
{
    static Clock clock;
    return clock;
}
} // namespace

float Time::DeltaTime() { return State().inFixed ? State().fixedDelta : State().delta; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }
float Time::TimeScale() { return State().scale; }
void Time::SetTimeScale(float scale) { State().scale = std::max(0.0f, scale); }
long long Time::FrameCount() { return State().frames; }
double Time::TimeSinceStart() { return State().scaled; }
double Time::UnscaledTimeSinceStart() { return State().unscaled; }
double Time::RealtimeSinceStartup() { return State().unscaled; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
float Time::FixedDeltaTime() { return State().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds)
{
    // Zero and negative steps are ignored and the previous value stays.
    if (seconds > 0.0f)
        State().fixedDelta = seconds;
}
bool Time::InFixedStep() { return State().inFixed; }

void Time::BeginFrame(float unscaledStep)
{
    Clock& c = State();
    c.frames += 1;
    // A negative step counts as 0, so the clocks never run backwards, though the frame is still
    // counted. A step of 0.02 at scale 0.5 adds 0.02 to unscaled time and 0.01 to scaled time.
    c.unscaledDelta = std::max(0.0f, unscaledStep);
    c.delta = c.unscaledDelta * c.scale;
    c.unscaled += c.unscaledDelta;
    c.scaled += c.delta;
}

void Time::SetInFixedStep(bool inFixed) { State().inFixed = inFixed; }

void Time::Reset() { State() = Clock{}; }

} // namespace Brenso::Engine
