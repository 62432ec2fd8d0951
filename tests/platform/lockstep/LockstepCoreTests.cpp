// The core over an in-memory pair: handshake, tick numbering, input delay, action codes,
// checksums, simulation control and players leaving.
#include <gtest/gtest.h>

#include <memory>

#include "FakeSimulation.h"
#include "LinkedDevice.h"
#include "platform/lockstep/InMemoryCommunicator.h"
#include "platform/lockstep/LockstepEventCodes.h"
#include "platform/lockstep/LockstepLog.h"

using namespace Brenso::Lockstep;
using LockstepTest::FakeSimulation;

namespace {

using Device = LockstepTest::LinkedDevice;

// Both devices live in one fixture and take turns under the test's control: messages wait until a
// Poll, so each test decides when they land.
class TwoDevices : public ::testing::Test {
protected:
    // Also called again within a test to begin a new match. The old cores go first, since they
    // hold the links and simulations replaced below; the simulations are renewed before Make,
    // which stores the core's pointer in them.
    void SetUp() override
    {
        first.core.reset();
        second.core.reset();
        first.simulation = FakeSimulation{};
        second.simulation = FakeSimulation{};
        auto [a, b] = InMemoryCommunicator::MakePair(1, 2);
        first.link = std::move(a);
        second.link = std::move(b);
        first.Make(config);
        second.Make(config);
        // The sink captures this and is not owned by the fixture, so TearDown must take it out
        // again.
        LockstepLog::SetConsoleSink([this](const std::string& line) { console.push_back(line); });
    }
    void TearDown() override { LockstepLog::SetConsoleSink({}); }

    void Start()
    {
        first.core->RunSimulation();
        second.core->RunSimulation();
        Exchange();
    }
    // The first device polls twice so that an answer the second sends from its own Poll arrives in
    // the same call. An answer from the last Poll waits for the next Exchange.
    void Exchange()
    {
        first.core->Poll();
        second.core->Poll();
        first.core->Poll();
    }
    // Steps both devices in turn, delivering messages between steps, until both reach tick.
    void RunTo(int tick)
    {
        // Each round steps a device at most once, and the tick tests stop both exactly at tick.
        // The bound turns a deadlock into a failure: RunTo(10) gives up after 56 rounds. FAIL
        // leaves only this function, so the calling test goes on.
        for (int guard = 0; guard < tick * 4 + 16; ++guard) {
            if (first.core->Ticks() >= tick && second.core->Ticks() >= tick)
                return;
            if (first.core->Ticks() < tick)
                first.core->Step();
            Exchange();
            if (second.core->Ticks() < tick)
                second.core->Step();
            Exchange();
        }
        FAIL() << "devices stuck at " << first.core->Ticks() << " and " << second.core->Ticks();
    }

    LockstepConfig config;
    Device first, second;
    std::vector<std::string> console;
};

} // namespace

TEST_F(TwoDevices, TicksReadOneLessInsideATickAndTheLastTickBetweenTicks)
{
    Start();
    ASSERT_EQ(first.core->State(), LockstepCore::RUNNING);
    struct Row {
        int afterSteps;
        int ticksBetween;
    };
    for (Row row : {Row{0, 0}, Row{1, 1}, Row{2, 2}, Row{10, 10}}) {
        RunTo(row.afterSteps);
        EXPECT_EQ(first.core->Ticks(), row.ticksBetween);
    }
    ASSERT_EQ(first.simulation.ticksSeenInside.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(first.simulation.ticksSeenInside[i], i) << "tick " << i + 1 << " reads the tick before it";
    EXPECT_EQ(first.simulation.ticksSeenInside, second.simulation.ticksSeenInside);
}

TEST_F(TwoDevices, InputGatheredInATickIsSimulatedSyncWindowTicksLaterOnBoth)
{
    Start();
    // Only tick 4's gathering presses a key; the world hash moves in the tick that simulates it.
    first.simulation.gather = [&](InputFrame& f) { f.Set(7, first.core->Ticks() + 1 == 4); };
    // Use the world hash as witness: both hashes must move in the same tick.
    RunTo(3 + config.syncWindow);
    // With a window of 3 the key gathered in tick 4 belongs to tick 7, and this is the state after
    // tick 6. The single press moves the hash once, so arriving a tick early or late would leave
    // the next tick without a change.
    const uint64_t before = first.simulation.world;
    EXPECT_EQ(before, second.simulation.world);
    RunTo(4 + config.syncWindow);
    EXPECT_NE(first.simulation.world, before) << "key gathered in tick 4 is simulated in tick 4 + window";
    EXPECT_EQ(first.simulation.world, second.simulation.world);
}

TEST_F(TwoDevices, ACoreWaitsForTheOtherDevicesInput)
{
    Start();
    RunTo(config.syncWindow);
    // The first device cannot run ahead of the window without the other's input.
    int steps = 0;
    // No Poll happens here, so only input already delivered can be used. With a window of 3 the
    // second device stopped at tick 3, whose input is for tick 6; the first gets from 3 to 6 and
    // then Step returns false.
    while (first.core->Step())
        ++steps;
    EXPECT_EQ(steps, config.syncWindow);
    EXPECT_EQ(first.core->Ticks(), 2 * config.syncWindow);
}

TEST_F(TwoDevices, StartSurvivesOneDeviceLoadingLater)
{
    // The second device's core does not exist yet: the first device's start signal is lost.
    second.core.reset();
    first.core->RunSimulation();
    second.link->Poll(); // still loading: what arrives is dropped
    EXPECT_EQ(first.core->State(), LockstepCore::WAITING_PLAYERS);
    second.Make(config);
    second.core->RunSimulation();
    // Both devices must get going although the second never handled the first start signal; the
    // started counts below also rule out a double start.
    Exchange();
    EXPECT_EQ(first.core->State(), LockstepCore::RUNNING);
    EXPECT_EQ(second.core->State(), LockstepCore::RUNNING);
    EXPECT_EQ(first.simulation.started, 1);
    EXPECT_EQ(second.simulation.started, 1);
    RunTo(20);
}

TEST_F(TwoDevices, ActionCodeSentAtLForLPlus10RunsOnBothInThatTick)
{
    Start();
    std::vector<std::pair<int, int>> ran[2]; // (tick simulated, Ticks inside)
    for (int i = 0; i < 2; ++i) {
        Device& d = i == 0 ? first : second;
        d.core->OnActionCode = [&d, &ran, i](int tick, uint8_t code) {
            EXPECT_EQ(code, 2);
            ran[i].emplace_back(tick, d.core->Ticks());
        };
    }
    RunTo(20);
    const int L = second.core->Ticks();
    second.core->SendActionAtTick(L + 10, 2);
    RunTo(40);
    // The second device sent at L = 20 for tick 30, so each list holds the single pair (30, 29):
    // the callback is told the tick in progress, while Ticks() still reads the one before.
    // Comparing whole lists also proves that it ran once.
    const std::vector<std::pair<int, int>> expected{{L + 10, L + 9}};
    EXPECT_EQ(ran[0], expected);
    EXPECT_EQ(ran[1], expected);
}

TEST_F(TwoDevices, LateOrDuplicateActionCodes)
{
    Start();
    std::vector<std::pair<int, int>> ran;
    first.core->OnActionCode = [&](int tick, uint8_t code) { ran.emplace_back(tick, code); };
    RunTo(10);
    struct Row {
        const char* what;
        Device* sender;
        int tick;
        uint8_t code;
    };
    // Each row is delivered before the next is sent, so codes arrive in row order. The first code
    // stored for tick 15 wins on both devices, whoever sends the later ones.
    const Row rows[] = {
        {"late: tick already simulated", &second, 5, 9},
        {"first code for tick 15", &second, 15, 2},
        {"second code for tick 15 from the same device", &second, 15, 4},
        {"second code for tick 15 from the other device", &first, 15, 6},
    };
    for (const Row& row : rows) {
        row.sender->core->SendActionAtTick(row.tick, row.code);
        Exchange();
    }
    RunTo(30);
    EXPECT_EQ(ran, (std::vector<std::pair<int, int>>{{15, 2}}));
    EXPECT_EQ(first.core->actionTick.at(5), 9) << "a late code is stored and never runs";
    EXPECT_EQ(second.core->actionTick.at(15), 2);
}

TEST_F(TwoDevices, FifthChecksumMismatchPausesBoth)
{
    // The game's failure handler pauses the match, as the HUD does.
    int failures[2] = {0, 0};
    first.core->OnFailChecksum = [&] {
        ++failures[0];
        first.core->PauseSimulation();
    };
    second.core->OnFailChecksum = [&] {
        ++failures[1];
        second.core->PauseSimulation();
    };
    first.simulation.checksumOverride = "aaaa";
    second.simulation.checksumOverride = "bbbb";
    Start();
    struct Row {
        int tick;
        int mismatches;
        LockstepCore::SimulationState state;
    };
    // Checksums are compared every 100 ticks, so tick 99 has no mismatch and tick 400 has four.
    // The handlers would pause the match, so RUNNING shows that the first four are counted without
    // calling them.
    for (Row row :
         {Row{99, 0, LockstepCore::RUNNING}, Row{100, 1, LockstepCore::RUNNING}, Row{400, 4, LockstepCore::RUNNING}}) {
        RunTo(row.tick);
        Exchange();
        EXPECT_EQ(first.core->numberFailChecksum, row.mismatches) << "after tick " << row.tick;
        EXPECT_EQ(second.core->numberFailChecksum, row.mismatches) << "after tick " << row.tick;
        EXPECT_EQ(first.core->State(), row.state);
    }
    EXPECT_FALSE(first.core->ChecksumOk());
    // RunTo would fail here, as paused devices never reach a target tick, so this loop keeps
    // trying to step well past tick 500.
    for (int guard = 0; guard < 400; ++guard) {
        first.core->Step();
        Exchange();
        second.core->Step();
        Exchange();
    }
    EXPECT_EQ(first.core->State(), LockstepCore::PAUSED);
    EXPECT_EQ(second.core->State(), LockstepCore::PAUSED);
    EXPECT_EQ(first.simulation.paused, 1);
    EXPECT_EQ(second.simulation.paused, 1);
    // One handler's pause can reach the other device before that one has its own fifth mismatch,
    // so a single call is enough.
    EXPECT_GE(failures[0] + failures[1], 1);
    EXPECT_LE(first.core->Ticks(), 501);
}

TEST_F(TwoDevices, EqualChecksumsCountNothingAndTheFirstReportIsForTick100)
{
    Start();
    RunTo(250);
    Exchange();
    EXPECT_EQ(first.core->numberFailChecksum, 0);
    EXPECT_TRUE(first.core->ChecksumOk());
    // checksumTicks notes Ticks() + 1, so 100 means the checksum was taken while tick 100 was
    // still in progress.
    EXPECT_EQ(first.simulation.checksumTicks, (std::vector<int>{100, 200}));
    EXPECT_EQ(second.simulation.checksumTicks, (std::vector<int>{100, 200}));
}

TEST_F(TwoDevices, EndOnOneEndsBothWithOneEndCallbackEach)
{
    struct Row {
        const char* what;
        bool firstEnds, secondEnds;
    };
    for (Row row : {Row{"first ends", true, false}, Row{"both end in the same tick", true, true}}) {
        SetUp();
        Start();
        RunTo(12);
        if (row.firstEnds)
            first.core->EndSimulation();
        if (row.secondEnds)
            second.core->EndSimulation();
        // When both have ended, each still receives the other's end signal, which must not bring a
        // second callback.
        Exchange();
        EXPECT_EQ(first.core->State(), LockstepCore::ENDED) << row.what;
        EXPECT_EQ(second.core->State(), LockstepCore::ENDED) << row.what;
        EXPECT_EQ(first.simulation.ended, 1) << row.what;
        EXPECT_EQ(second.simulation.ended, 1) << row.what;
        EXPECT_FALSE(first.core->Step());
    }
}

TEST_F(TwoDevices, PauseOnlyFromRunningAndRunResumes)
{
    Start();
    RunTo(5);
    first.core->PauseSimulation();
    first.core->PauseSimulation();
    Exchange();
    EXPECT_EQ(second.core->State(), LockstepCore::PAUSED);
    EXPECT_EQ(second.simulation.paused, 1);
    EXPECT_EQ(first.simulation.paused, 1);
    // The device that did not ask for the pause may lift it for both.
    second.core->ResumeSimulation();
    Exchange();
    EXPECT_EQ(first.core->State(), LockstepCore::RUNNING);
    EXPECT_EQ(first.simulation.unpaused, 1);
    RunTo(10);
}

TEST_F(TwoDevices, PlayerLeavingMidMatch)
{
    Start();
    RunTo(30);
    second.link->Leave();
    first.core->Poll();
    // The player is gone from the list at once, but the simulation hears of it only in tick 31.
    EXPECT_FALSE(first.core->HasPlayer(2));
    // The callbacks run inside the next tick, and the remaining device no longer waits.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(first.core->Step()) << "step " << i;
    // Still the last event after 20 steps, so nothing was reported after it. With a window of 3
    // the leaver's input reaches only to tick 33, so the later steps ran without it.
    EXPECT_EQ(first.simulation.events.back(), "left 2 in 31");
    EXPECT_EQ(first.core->Players().size(), 1u);
}

TEST_F(TwoDevices, MessagesFromStrangersOrMalformedAreDroppedWithALine)
{
    Start();
    RunTo(5);
    // A third party on the link: the pair reports what the transport says, here a stranger.
    struct Row {
        const char* what;
        uint8_t code;
        Payload payload;
    };
    const Row rows[] = {
        {"short action code", EventCode::ActionCode, {1, 2, 3}},
        {"control byte 9", EventCode::SimulationControl, {9}},
        {"bad input", EventCode::Input, {1}},
        {"bad checksum", EventCode::Checksum, {1}},
    };
    for (const Row& row : rows) {
        console.clear();
        // Sending straight over the link goes around the second core, so the raw bytes reach the
        // first as they stand.
        second.link->SendToOthers(row.code, row.payload);
        first.core->Poll();
        EXPECT_EQ(console.size(), 1u) << row.what;
    }
    EXPECT_EQ(first.core->State(), LockstepCore::RUNNING);
    EXPECT_TRUE(first.core->actionTick.empty());

    // Player 9 was never added to this core, so its start signal must not count as player 2's and
    // the core has to keep waiting.
    auto [stranger, peer] = InMemoryCommunicator::MakePair(9, 1);
    FakeSimulation sim;
    LockstepCore core(config, sim, peer.get());
    sim.core = &core;
    core.AddPlayer({1, "Me"}, true);
    core.AddPlayer({2, "Guest"}, false);
    core.RunSimulation();
    console.clear();
    stranger->SendToOthers(EventCode::SimulationControl, {3});
    stranger->SendToOthers(EventCode::Start, {});
    core.Poll();
    EXPECT_EQ(core.State(), LockstepCore::WAITING_PLAYERS);
    EXPECT_EQ(console.size(), 2u);
}

TEST(LockstepCoreAlone, RunsAtOnceWithoutCommunicator)
{
    FakeSimulation sim;
    LockstepCore core(LockstepConfig{}, sim, nullptr);
    sim.core = &core;
    core.AddPlayer({0, "Local_Player"}, true);
    core.RunSimulation();
    // With no communicator and no other player the core runs before any Poll, and none of the 50
    // steps below may wait for input.
    EXPECT_EQ(core.State(), LockstepCore::RUNNING);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(core.Step());
    EXPECT_EQ(core.Ticks(), 50);
}
