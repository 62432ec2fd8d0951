// Lockstep routines in simulated time: waits, first step, owners, the tick wait.
#include <gtest/gtest.h>

#include <vector>

#include "platform/lockstep/LockstepConfig.h"
#include "platform/lockstep/RoutineScheduler.h"
#include "platform/lockstep/WaitTicks.h"

using namespace Brenso;
using namespace Brenso::Lockstep;

namespace {

// Drives the scheduler by hand to fix when routines resume. Starting a routine only queues it; a
// pass at a given time then resumes what is due, and a finished, throwing or ownerless routine
// drops out of Count(). Clock ties this to ticks by adding one tick length and then passing, so
// the tests can express waits as a difference between tick numbers.
const FixedNumber Tick = LockstepConfig{}.deltaTime;

// Drives a scheduler like a core does: time advances by one tick, then one pass per callback.
struct Clock {
    RoutineScheduler scheduler;
    FixedNumber now;
    int tick = 0;
    void RunTick(int passes = 1)
    {
        ++tick;
        now += Tick;
        for (int i = 0; i < passes; ++i)
            scheduler.Pass(now);
    }
};

// Logs the tick of its first step and the tick it resumes in. Both references must outlive the
// routine, and the tick has to be a reference so that the second entry reads the clock as it
// stands after the wait.
LockstepRoutine Steps(std::vector<int>& log, const int& tick, std::function<void()> yieldOnce, int kind)
{
    log.push_back(tick);
    switch (kind) {
    case 0:
        co_yield Tick * 5;
        break; // five ticks
    case 1:
        co_yield 2;
        break; // two seconds
    case 2:
        co_yield nullptr;
        break; // one second
    case 3:
        co_yield FixedNumber::Zero;
        break; // the next pass
    }
    log.push_back(tick);
}

} // namespace

TEST(RoutineScheduler, WaitsAreSimulatedSeconds)
{
    // With 32 fraction bits one second is 4294967296. Thirty ticks of 143165584 make 4294967520,
    // just past it, so a one second wait ends on tick 30. The next lower single-precision value
    // would fall short and take 31.
    EXPECT_EQ(Tick.Raw(), 143165584) << "the tick length is the single-precision 1/30";
    struct Row {
        const char* what;
        int kind;
        int resumedAfterTicks;
    };
    const Row rows[] = {
        {"a FixedNumber of five ticks", 0, 5},
        {"an integer 2 is two seconds", 1, 60},
        {"nothing is one second", 2, 30},
        {"zero waits for the next tick's pass", 3, 1},
    };
    for (const Row& row : rows) {
        Clock clock;
        std::vector<int> log;
        clock.RunTick();
        // The routine is started after tick 1 and takes its first step in tick 2, so the five tick
        // row logs 2 and 7. A pass at exactly the due time already resumes it. The 100 ticks that
        // follow cover the longest wait of 60.
        clock.scheduler.Start(Steps(log, clock.tick, {}, row.kind));
        clock.RunTick(); // first step at the next pass
        for (int i = 0; i < 100; ++i)
            clock.RunTick();
        ASSERT_EQ(log.size(), 2u) << row.what;
        EXPECT_EQ(log[1] - log[0], row.resumedAfterTicks) << row.what;
        EXPECT_EQ(clock.scheduler.Count(), 0u) << row.what;
    }
}

TEST(RoutineScheduler, FirstStepRunsAtTheNextPassNotInsideThePassThatStartedIt)
{
    RoutineScheduler scheduler;
    std::vector<std::string> log;
    // The lambda must stay a named local: its coroutine reaches the captures through the lambda
    // object, which has to be alive whenever the routine is resumed.
    auto inner = [&]() -> LockstepRoutine {
        log.push_back("inner");
        co_return;
    };
    auto outer = [&]() -> LockstepRoutine {
        log.push_back("outer");
        scheduler.Start(inner());
        co_yield FixedNumber::One;
    };
    scheduler.Start(outer());
    EXPECT_TRUE(log.empty()) << "starting runs nothing";
    scheduler.Pass(FixedNumber::Zero);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    // Time has not moved since the last pass, so it is the new pass, not elapsed time, that gives
    // the inner routine its first step.
    scheduler.Pass(FixedNumber::Zero);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST(RoutineScheduler, ARoutineEndsWithItsOwner)
{
    RoutineScheduler scheduler;
    bool ownerAlive = true;
    int steps = 0;
    auto counting = [&]() -> LockstepRoutine {
        for (;;) {
            ++steps;
            co_yield FixedNumber::Zero;
        }
    };
    int ownerKey = 0;
    // The owner is a key plus a function that tells whether it is still alive. The second routine
    // has no owner and so runs until it is stopped.
    scheduler.Start(counting(), RoutineOwner{&ownerKey, [&] { return ownerAlive; }});
    scheduler.Start(counting());
    scheduler.Pass(FixedNumber::Zero);
    EXPECT_EQ(steps, 2);
    ownerAlive = false;
    scheduler.Pass(FixedNumber::Zero);
    // Only the routine without an owner took a step, from 2 to 3. The other was dropped before it
    // could resume.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(scheduler.Count(), 1u);
    scheduler.StopAll();
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(RoutineScheduler, AThrowingRoutineStopsAlone)
{
    RoutineScheduler scheduler;
    int steps = 0;
    auto throwing = [&]() -> LockstepRoutine {
        throw std::runtime_error("broken step");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would be
        // thrown while calling the lambda, before Start has a routine to hold.
        co_return;
    };
    auto fine = [&]() -> LockstepRoutine {
        ++steps;
        co_yield FixedNumber::Zero;
        ++steps;
    };
    scheduler.Start(throwing());
    scheduler.Start(fine());
    // The throwing routine was started first, so the other one takes its step in this pass only if
    // the exception stays inside the scheduler.
    scheduler.Pass(FixedNumber::Zero);
    scheduler.Pass(FixedNumber::Zero);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(WaitTicks, RunsItsActionOnceAfterThatManyTicksOfItsFirstStep)
{
    struct Row {
        int numberTicks;
        int ranAfterTicks; // counted from the tick of the routine's first step
    };
    // Zero ticks is a zero wait: the action runs at the next tick's pass.
    const Row rows[] = {{0, 1}, {1, 1}, {10, 10}, {30, 30}};
    for (const Row& row : rows) {
        Clock clock;
        std::vector<int> ran;
        // The action adds to a list instead of setting a value, so a second run within the 60
        // ticks would show up as a second entry.
        clock.scheduler.Start(WaitTicks(Tick, row.numberTicks, [&] { ran.push_back(clock.tick); }));
        clock.RunTick(); // the first step: the wait begins at this tick
        const int firstStep = clock.tick;
        for (int i = 0; i < 60; ++i)
            clock.RunTick();
        ASSERT_EQ(ran.size(), 1u) << row.numberTicks << " ticks";
        EXPECT_EQ(ran[0] - firstStep, row.ranAfterTicks) << row.numberTicks << " ticks";
        EXPECT_EQ(clock.scheduler.Count(), 0u);
    }
}

TEST(WaitTicks, WithoutAnActionItOnlyWaits)
{
    Clock clock;
    clock.scheduler.Start(WaitTicks(Tick, 3, {}));
    // The first of these ticks only takes the first step, at tick 1. A wait of three ticks is then
    // due at tick 4, the extra tick below. The empty action must be skipped, as calling an empty
    // std::function throws.
    for (int i = 0; i < 3; ++i)
        clock.RunTick();
    EXPECT_EQ(clock.scheduler.Count(), 1u) << "still waiting";
    clock.RunTick();
    EXPECT_EQ(clock.scheduler.Count(), 0u);
}
