// Routines: run to the first wait at start, each wait kind, nesting, and stopping with the host.
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Brenso::Engine {

namespace {
// Runs coroutine routines on a host component and checks in which frame each kind of wait lets
// them go on, and what ends them early. The routines append to one shared list, steps; a test
// starts them with StartRoutine, moves the engine on with Frames and compares the list. SetUp
// makes a new object and host and empties the list, and one test calls it again for every case to
// begin with a new application.
class Host : public Component {};

std::vector<std::string> steps;

// Notes a tick before each wait: Counter(2) gives "tick0" at the start, "tick1" in the first frame
// and "end" in the second.
Routine Counter(int frames)
{
    for (int i = 0; i < frames; ++i) {
        steps.push_back("tick" + std::to_string(i));
        co_await WaitFrame{};
    }
    steps.push_back("end");
}

Routine Inner()
{
    steps.push_back("inner-start");
    co_await WaitSeconds{0.5};
    steps.push_back("inner-end");
}

Routine Outer()
{
    steps.push_back("outer-start");
    co_await Inner();
    steps.push_back("outer-end");
}

Routine Thrower()
{
    // Waits first, so that the exception comes out of a frame's routine step and not out of
    // StartRoutine.
    co_await WaitFrame{};
    throw std::runtime_error("routine failed");
}

Routine NestedThrower()
{
    try {
        // The exception of the awaited routine is rethrown here, one frame after the start.
        co_await Thrower();
    } catch (const std::exception&) {
        steps.push_back("caught");
    }
}

class RoutineTest : public Testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        steps.clear();
        object = GameObject::Create("host");
        host = object->AddComponent<Host>();
    }

public:
    // Public because the case tables reach these through a RoutineTest reference, and a test class
    // derived from it could not use protected members that way.
    GameObject* object = nullptr;
    Host* host = nullptr;
};
using Lines = std::vector<std::string>;
} // namespace

TEST_F(RoutineTest, StartRunsToFirstWaitThenOneStepPerFrame)
{
    RoutineHandle h = host->StartRoutine(Counter(2));
    EXPECT_EQ(steps, Lines{"tick0"});
    EXPECT_TRUE(h.Running());
    Frames(1);
    EXPECT_EQ(steps, (Lines{"tick0", "tick1"}));
    Frames(1);
    EXPECT_EQ(steps, (Lines{"tick0", "tick1", "end"}));
    EXPECT_FALSE(h.Running());
}

TEST_F(RoutineTest, NestedRoutineWaitsScaledSecondsAndTimeScaleZeroFreezesIt)
{
    host->StartRoutine(Outer());
    EXPECT_EQ(steps, (Lines{"outer-start", "inner-start"}));
    Time::SetTimeScale(0.0f);
    // Ten seconds of real time, far more than the 0.5 s wait, yet none of it counts at time scale
    // 0.
    Frames(100, 0.1f);
    EXPECT_EQ(steps.size(), 2u) << "scaled waits stop with the game clock";
    Time::SetTimeScale(1.0f);
    // 0.4 s of the 0.5 s wait; the fifth frame completes it, and Outer goes on in the same frame
    // in which Inner ends.
    Frames(4, 0.1f);
    EXPECT_EQ(steps.size(), 2u);
    Frames(1, 0.1f);
    EXPECT_EQ(steps, (Lines{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScaleAndWaitUntilPollsEachFrame)
{
    bool flag = false;
    host->StartRoutine([]() -> Routine {
        co_await WaitSecondsRealtime{0.3};
        steps.push_back("real");
    }());
    // The flag comes in as a parameter, which the coroutine keeps. A capture would belong to the
    // lambda object, which is gone after this statement while the routine still waits.
    host->StartRoutine([](bool* f) -> Routine {
        co_await WaitUntil{[f] { return *f; }};
        steps.push_back("until");
    }(&flag));
    Time::SetTimeScale(0.0f);
    // Three frames of 0.1 s complete the 0.3 s real-time wait, while the other routine finds its
    // flag still false.
    Frames(3, 0.1f);
    EXPECT_EQ(steps, Lines{"real"});
    flag = true;
    Frames(1);
    EXPECT_EQ(steps, (Lines{"real", "until"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderOfTheSameFrame)
{
    struct Renderer : FrameSystem {
        void Render() override { steps.push_back("render"); }
        void EndFrame() override { steps.push_back("present"); }
    } renderer;
    Application::AddSystem(&renderer);
    host->StartRoutine([]() -> Routine {
        co_await WaitEndOfFrame{};
        steps.push_back("captured");
    }());
    Frames(1);
    // The renderer is a local, so the engine must let go of it before the test returns.
    Application::RemoveSystem(&renderer);
    EXPECT_EQ(steps, (Lines{"render", "captured", "present"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost)
{
    struct Case {
        const char* what;
        std::function<void(RoutineTest&)> stop;
        Lines expected;
    } cases[] = {
        // Deferred destruction happens after the frame's routine step.
        {"component destroyed", [](RoutineTest& t) { Destroy(t.host); }, {"tick0", "tick1", "tick2"}},
        {"object destroyed", [](RoutineTest& t) { Destroy(t.object); }, {"tick0", "tick1", "tick2"}},
        {"component destroyed now", [](RoutineTest& t) { DestroyImmediate(t.host); }, {"tick0", "tick1"}},
        {"object deactivated (and reactivated)",
         [](RoutineTest& t) {
             t.object->SetActive(false);
             t.object->SetActive(true);
         },
         {"tick0", "tick1"}},
        {"parent deactivated",
         [](RoutineTest& t) {
             GameObject* parent = GameObject::Create("parent");
             t.object->GetTransform().SetParent(&parent->GetTransform());
             parent->SetActive(false);
         },
         {"tick0", "tick1"}},
        {"all stopped", [](RoutineTest& t) { t.host->StopAllRoutines(); }, {"tick0", "tick1"}},
    };
    for (const Case& c : cases) {
        // Gives the case a new application, object and empty list, as the previous case may have
        // destroyed its host.
        Application::Shutdown();
        SetUp();
        RoutineHandle h = host->StartRoutine(Counter(5));
        Frames(1);
        c.stop(*this);
        // Long enough for Counter(5) to reach "end" had it not been stopped, so a missing line is
        // due to the stop.
        Frames(5);
        EXPECT_EQ(steps, c.expected) << c.what;
        EXPECT_FALSE(h.Running()) << c.what;
    }
}

// What a stopped routine holds is let go within the frame in which it was stopped, wherever in
// the list the routine that stops it sits.
TEST_F(RoutineTest, AStoppedRoutineReleasesWhatItHoldsInTheSameFrame)
{
    // Lives inside the coroutine, so its destructor shows when the stopped routine is really let
    // go.
    struct Held {
        ~Held() { steps.push_back("released"); }
    };
    const auto holder = [](int frames) -> Routine {
        Held held;
        for (int i = 0; i < frames; ++i)
            co_await WaitFrame{};
    };
    const struct {
        const char* what;
        std::function<void(RoutineTest&, RoutineHandle&)> start; // starts what ends the holder
    } cases[] = {
        {"stopped by a later routine",
         [](RoutineTest& t, RoutineHandle& held) {
             // Started after the holder, so the holder has already had its step when this one
             // stops it within the same frame.
             t.host->StartRoutine([](Host* host, RoutineHandle* h) -> Routine {
                 co_await WaitFrame{};
                 host->StopRoutine(*h);
                 co_await WaitFrame{}; // still running itself
             }(t.host, &held));
         }},
        {"stopped between frames", [](RoutineTest& t, RoutineHandle& held) { t.host->StopRoutine(held); }},
    };
    for (const auto& c : cases) {
        steps.clear();
        // Left alone, the holder would run for five frames, so a release after one can only come
        // from the stop.
        RoutineHandle held = host->StartRoutine(holder(5));
        c.start(*this, held);
        Frames(1);
        EXPECT_EQ(steps, Lines{"released"}) << c.what;
        // Lets the stopping routine pass its second wait and end before the next case begins.
        Frames(1);
    }
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning)
{
    host->StartRoutine(Counter(2));
    // Unlike deactivating the object, which stops its routines, this leaves them running.
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(steps.back(), "end");
}

TEST_F(RoutineTest, InactiveHostCannotStartARoutine)
{
    object->SetActive(false);
    RoutineHandle h = host->StartRoutine(Counter(1));
    // The body is not entered at all, so there is not even a "tick0"; the caller gets a handle
    // that is not running.
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(CountLog(Log::Level::Warning, "Routine not started"), 1);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndReachesAnAwaitingParent)
{
    host->StartRoutine(Thrower());
    host->StartRoutine(NestedThrower());
    Frames(2);
    // One error for two throws: the exception that NestedThrower catches is not logged.
    EXPECT_EQ(CountLog(Log::Level::Error, "routine failed"), 1);
    EXPECT_EQ(steps, Lines{"caught"});
}

TEST_F(RoutineTest, RoutineMayStopItselfAndDestroyItsOwnObject)
{
    host->StartRoutine([](Host* h) -> Routine {
        co_await WaitFrame{};
        // The routine destroys its own host while it is running. Its body goes on to the next wait
        // and is not resumed after that, so "never" is not reached.
        DestroyImmediate(&h->GetGameObject());
        steps.push_back("after-destroy");
        co_await WaitFrame{};
        steps.push_back("never");
    }(host));
    Frames(3);
    EXPECT_EQ(steps, Lines{"after-destroy"});
}

} // namespace Brenso::Engine
