// The per-match core: players, the start handshake, the tick loop with its input windows, and the
// handling of every lockstep message. One tick T, in this order:
//   1. the local input for tick T + syncWindow is gathered and sent;
//   2. when T >= 2 and T is a multiple of 100, the checksum of the world after T - 1 is stored and sent;
//   3. the action code stored for T runs;
//   4. player-left callbacks scheduled for T run;
//   5. the simulation does the rest (time, pre-updates, updates, joins, physics step);
//   then the tick counter becomes T. Inside a tick Ticks() reads T - 1.
// The core steps only while running and only when every player's input for T is here (no rollback).
// Inputs travel unreliably: each input message repeats this device's inputs (and its action codes
// for those ticks) that the others have not acknowledged yet, so the next message makes good a lost
// one; while waiting for the others, the last message is sent again once a tick length. The sync
// window is agreed at the start from the round trips every device announces in its start signal,
// so both devices use the same one: never below the configured one, never above 9.
// Every message's sender is the number the communicator reports; a message from anyone who is not
// a player of the match, or one that does not decode, is dropped with a console line.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/lockstep/LockstepCommunicator.h"
#include "platform/lockstep/LockstepConfig.h"
#include "platform/lockstep/LockstepPlayerInfo.h"
#include "platform/lockstep/LockstepSimulation.h"
#include "platform/lockstep/PendingInputs.h"
#include "platform/lockstep/TickInputs.h"

namespace Brenso::Lockstep {

using LockstepEventCallback = std::function<void()>;
using LockstepActionCode = std::function<void(int tick, uint8_t code)>;

class LockstepCore {
public:
    enum SimulationState { NOT_STARTED = 0, WAITING_PLAYERS = 1, RUNNING = 2, PAUSED = 3, ENDED = 4 };

    static constexpr uint8_t ACTION_CODE = 195;
    static constexpr int INTERVAL_CHECKSUM = 100;
    static constexpr int FAIL_TOTAL_CHECKSUM = 5;
    // Inputs and reports further ahead than this many ticks are refused (bounded memory).
    static constexpr int MaxTicksAhead = 64;

    // communicator may be null: one device, nobody to wait for.
    LockstepCore(const LockstepConfig& config, LockstepSimulation& simulation, LockstepCommunicator* communicator);
    ~LockstepCore();
    LockstepCore(const LockstepCore&) = delete;
    LockstepCore& operator=(const LockstepCore&) = delete;

    // Players are added before the simulation runs; the local one exactly once.
    void AddPlayer(const LockstepPlayerInfo& player, bool isLocal);
    // Players still in the match, in the order added.
    std::vector<LockstepPlayerInfo> Players() const;
    bool HasPlayer(int playerId) const;
    const LockstepPlayerInfo& LocalPlayer() const { return localPlayer_; }

    // Start handshake: sends this device's start signal and starts once every player has sent one.
    void RunSimulation();
    void PauseSimulation();
    void ResumeSimulation();
    void EndSimulation();

    // Delivers what the communicator holds.
    void Poll();
    // Simulates one tick when it can; false when not running or an input is missing.
    bool Step();

    int Ticks() const { return ticks_; }
    SimulationState State() const { return state_; }
    const LockstepConfig& Config() const { return config_; }
    bool ChecksumOk() const { return checksumOk_; }

    // Stores (refTick, code) unless the tick already holds one, and sends it to the others.
    void SendActionAtTick(int refTick, uint8_t code);

    bool isLogOnFile = false;
    LockstepEventCallback OnFailChecksum;
    LockstepActionCode OnActionCode;
    std::map<int, uint8_t> actionTick;
    int numberFailChecksum = 0;

private:
    struct Player {
        LockstepPlayerInfo info;
        bool local = false;
        bool ready = false;
        bool active = true;
        int roundTripMs = 0;  // as its start signal told
        int ackedThrough = 0; // it holds every local input up to this tick
    };

    void Receive(uint8_t eventCode, PayloadView payload, int senderId);
    void ReceivePlayerLeft(int playerId);
    void HandleStart(Player& sender, const StartMessage& message);
    void HandleSimulationControl(uint8_t control);
    void HandleInput(Player& sender, PayloadView payload);
    void HandleChecksum(const Player& sender, PayloadView payload);
    void HandleActionCode(PayloadView payload);

    void StoreAction(int tick, uint8_t code, const char* source);
    void CompareReports(int tick);
    void CheckAllReady();
    bool InputsReady(int tick) const;
    // The newest local input with every one not yet acknowledged, unreliably.
    void SendInputs();
    void ResendWhileWaiting();
    void ForgetAcknowledged();
    // The tick through which every input of that player has arrived here.
    int ReceivedThrough(int playerId) const;
    int AgreedSyncWindow() const;
    void ApplyPause();
    void ApplyEnd();
    void Send(uint8_t eventCode, const Payload& payload);
    void Trace(const std::string& line) const;
    Player* FindPlayer(int playerId);
    const Player* FindPlayer(int playerId) const;

    LockstepConfig config_;
    LockstepSimulation& simulation_;
    LockstepCommunicator* communicator_;
    std::vector<Player> players_;
    LockstepPlayerInfo localPlayer_;
    SimulationState state_ = NOT_STARTED;
    int ticks_ = 0;
    bool checksumOk_ = true;
    PendingInputs inputs_;                                    // tick -> player -> keys
    std::map<int, std::string> localReports_;                 // tick -> checksum
    std::map<int, std::map<int, std::string>> remoteReports_; // tick -> player -> checksum
    std::map<int, std::vector<int>> leftAt_;                  // tick -> players who left
    std::map<int, InputFrame> unacknowledged_;                // tick -> local input some player lacks
    TickInputs tickInputs_;                                   // the tick being simulated, kept for its storage
    std::map<int, uint8_t> localActions_;                     // tick -> action code stored here
    int localRoundTripMs_ = 0;                                // announced once, in every start signal
    std::chrono::steady_clock::time_point lastInputSent_{};
};

} // namespace Brenso::Lockstep
