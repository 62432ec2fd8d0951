// Matches over a link that loses inputs: the next input message makes a lost one good at once,
// the devices keep agreeing, a device that hears nothing sends its inputs again, action codes
// ride along with the inputs, and both devices agree on one sync window from their round trips.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <thread>

#include "FakeSimulation.h"
#include "LinkedDevice.h"
#include "platform/lockstep/InMemoryCommunicator.h"
#include "platform/lockstep/LockstepEventCodes.h"
#include "platform/lockstep/LockstepLog.h"

using namespace Brenso::Lockstep;
using LockstepTest::FakeSimulation;

namespace {

using Device = LockstepTest::LinkedDevice;

class LossyPair : public ::testing::Test {
protected:
    void SetUp() override
    {
        LockstepLog::SetConsoleSink([this](const std::string& line) { console.push_back(line); });
        console.clear();
        for (Device& d : devices) {
            d.core.reset(); // before the link it holds
            d.simulation = FakeSimulation{};
        }
        auto [a, b] = InMemoryCommunicator::MakePair(1, 2);
        devices[0].link = std::move(a);
        devices[1].link = std::move(b);
    }
    void TearDown() override { LockstepLog::SetConsoleSink({}); }

    void Start(int firstRoundTripMs = 0, int secondRoundTripMs = 0)
    {
        devices[0].link->SetRoundTripMs(firstRoundTripMs);
        devices[1].link->SetRoundTripMs(secondRoundTripMs);
        for (Device& d : devices) {
            d.Make(LockstepConfig{});
            // Every tick presses keys that differ by device and tick: any input lost or misplaced
            // shows in the world hash.
            d.simulation.gather = [&d](InputFrame& f) {
                const int tick = d.core->Ticks() + 1;
                f.Set(static_cast<uint8_t>(d.link->LocalPlayerId()), tick % 3 == 0);
                f.Set(static_cast<uint8_t>(10 + tick % 7), true);
            };
        }
        for (Device& d : devices)
            d.core->RunSimulation();
        Exchange();
    }
    void Exchange()
    {
        devices[0].core->Poll();
        devices[1].core->Poll();
        devices[0].core->Poll();
    }
    // Steps both devices in turn without ever waiting: only what arrives moves them on.
    bool RunTo(int tick, int rounds)
    {
        for (int i = 0; i < rounds; ++i) {
            if (devices[0].core->Ticks() >= tick && devices[1].core->Ticks() >= tick)
                return true;
            for (Device& d : devices) {
                if (d.core->Ticks() < tick)
                    d.core->Step();
                Exchange();
            }
        }
        return devices[0].core->Ticks() >= tick && devices[1].core->Ticks() >= tick;
    }

    Device devices[2];
    std::vector<std::string> console;
};

TEST_F(LossyPair, LostInputsAreMadeGoodByTheNextMessageWithoutAResend)
{
    struct Case {
        const char* what;
        std::function<bool(int)> drop;
    };
    std::mt19937 random(22);
    const Case cases[] = {
        {"every third message", [](int n) { return n % 3 == 2; }},
        {"two in a row now and then", [](int n) { return n % 10 >= 8; }},
        {"a fifth at random", [&random](int) { return random() % 5 == 0; }},
    };
    for (const Case& c : cases) {
        SetUp();
        devices[0].link->SetUnreliableLoss(c.drop);
        devices[1].link->SetUnreliableLoss(c.drop);
        Start();
        // The rounds take microseconds: a resend paced by wall time never happens in them.
        ASSERT_TRUE(RunTo(600, 600 * 3)) << c.what << ": stuck at " << devices[0].core->Ticks() << " and "
                                         << devices[1].core->Ticks();
        EXPECT_EQ(devices[0].simulation.world, devices[1].simulation.world) << c.what;
        EXPECT_TRUE(console.empty()) << c.what << ": " << console.front();
    }
}

TEST_F(LossyPair, ADeviceThatHearsNothingSendsItsInputsAgainOnceATick)
{
    bool cut = false;
    devices[0].link->SetUnreliableLoss([&cut](int) { return cut; });
    Start();
    ASSERT_TRUE(RunTo(30, 100));
    // Every input of the first device is lost now: both stop within a window of each other.
    cut = true;
    EXPECT_FALSE(RunTo(60, 100));
    const int stuck = devices[1].core->Ticks();
    cut = false;
    EXPECT_FALSE(RunTo(60, 100)) << "no resend before a tick length has passed";
    EXPECT_EQ(devices[1].core->Ticks(), stuck);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_TRUE(RunTo(60, 200));
    EXPECT_EQ(devices[0].simulation.world, devices[1].simulation.world);
}

TEST_F(LossyPair, ActionCodesRideWithTheInputsOfTheirTicks)
{
    Start();
    ASSERT_TRUE(RunTo(5, 50));
    // The second device learns of the code only from the input message carrying tick 15, as if
    // the code's own message were still being resent.
    InputMessage carrier;
    carrier.tick = devices[1].core->Ticks() + 8;
    carrier.earlier = {{carrier.tick - 1, {}}};
    carrier.actions = {{carrier.tick, 4}, {carrier.tick + 1, 9}};
    devices[0].link->SendToOthers(EventCode::Input, LockstepMessages::EncodeInput(carrier));
    devices[1].core->Poll();
    EXPECT_EQ(devices[1].core->actionTick.count(carrier.tick), 1u);
    EXPECT_EQ(devices[1].core->actionTick[carrier.tick], 4);
    EXPECT_EQ(devices[1].core->actionTick.count(carrier.tick + 1), 0u) << "a code past the message's inputs";
    // The code's own message then arrives: the same code again says nothing.
    devices[0].link->SendToOthers(EventCode::ActionCode, LockstepMessages::EncodeActionCode({carrier.tick, 4}));
    devices[1].core->Poll();
    EXPECT_TRUE(console.empty());
}

TEST_F(LossyPair, BothDevicesAgreeOnOneSyncWindowFromTheirRoundTrips)
{
    struct Case {
        int firstMs, secondMs, window;
    };
    // One way is half of the two round trips; a window adds a tick for the frame and one for a
    // lost datagram, and never goes below the configured 3 or above 9.
    for (const Case c :
         {Case{0, 0, 3}, Case{10, 30, 3}, Case{40, 40, 4}, Case{180, 200, 8}, Case{200, 200, 9}, Case{2000, 900, 9}}) {
        SetUp();
        Start(c.firstMs, c.secondMs);
        EXPECT_EQ(devices[0].core->Config().syncWindow, c.window) << c.firstMs << " + " << c.secondMs;
        EXPECT_EQ(devices[1].core->Config().syncWindow, c.window) << c.firstMs << " + " << c.secondMs;
        ASSERT_TRUE(RunTo(120, 400));
        EXPECT_EQ(devices[0].simulation.world, devices[1].simulation.world);
    }
}

TEST(LockstepCoreAloneOnALink, KeepsItsConfiguredWindow)
{
    // Single play over a room of one: no other round trip, so the window stays as configured.
    auto [a, b] = InMemoryCommunicator::MakePair(1, 2);
    a->SetRoundTripMs(900);
    FakeSimulation simulation;
    LockstepCore core(LockstepConfig{}, simulation, a.get());
    simulation.core = &core;
    core.AddPlayer({1, "Alone"}, true);
    core.RunSimulation();
    EXPECT_EQ(core.State(), LockstepCore::RUNNING);
    EXPECT_EQ(core.Config().syncWindow, LockstepConfig{}.syncWindow);
}

} // namespace
