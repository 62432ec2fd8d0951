// The match core: handshake, tick loop and message handling.
#include "platform/lockstep/LockstepCore.h"

#include <algorithm>
#include <limits>

#include "platform/fixed/Int128.h"
#include "platform/lockstep/LockstepEventCodes.h"
#include "platform/lockstep/LockstepLog.h"

namespace Brenso::Lockstep {

namespace {
// Local reports older than this many ticks can no longer meet a report of the other device.
constexpr int ReportMemoryTicks = 10 * LockstepCore::INTERVAL_CHECKSUM;
} // namespace

// Keeps a sanitized copy of the settings, because AgreedSyncWindow divides by the tick length and
// needs it positive. The simulation and the communicator are only referred to, so both must
// outlive the core.
LockstepCore::LockstepCore(const LockstepConfig& config, LockstepSimulation& simulation,
                           LockstepCommunicator* communicator)
    : config_(config.Sanitized()), simulation_(simulation), communicator_(communicator)
{
    if (communicator_) {
        communicator_->SetReceiver(LockstepCommunicator::Receiver{
            [this](uint8_t code, PayloadView payload, int sender) { Receive(code, payload, sender); },
            [this](int playerId) { ReceivePlayerLeft(playerId); }});
    }
}

LockstepCore::~LockstepCore()
{
    // The callbacks installed by the constructor capture this. An empty receiver takes them out,
    // so a communicator that lives on cannot call into a destroyed core.
    if (communicator_)
        communicator_->SetReceiver({});
}

void LockstepCore::AddPlayer(const LockstepPlayerInfo& player, bool isLocal)
{
    // A player who left stays in players_ as inactive, so this refuses that number as well: nobody
    // comes back into a running match under the same id.
    if (FindPlayer(player.id)) {
        LockstepLog::Console("Player " + std::to_string(player.id) + " is already in the match");
        return;
    }
    players_.push_back(Player{player, isLocal, false, true});
    if (isLocal)
        localPlayer_ = player;
}

std::vector<LockstepPlayerInfo> LockstepCore::Players() const
{
    std::vector<LockstepPlayerInfo> out;
    for (const Player& p : players_)
        if (p.active)
            out.push_back(p.info);
    return out;
}

bool LockstepCore::HasPlayer(int playerId) const
{
    const Player* p = FindPlayer(playerId);
    return p && p->active;
}

// Finds players who have left too, so callers check active themselves. The pointer leads into
// players_ and holds only until the next AddPlayer, which may move the elements.
LockstepCore::Player* LockstepCore::FindPlayer(int playerId)
{
    for (Player& p : players_)
        if (p.info.id == playerId)
            return &p;
    return nullptr;
}

const LockstepCore::Player* LockstepCore::FindPlayer(int playerId) const
{
    return const_cast<LockstepCore*>(this)->FindPlayer(playerId);
}

void LockstepCore::Trace(const std::string& line) const
{
    if (isLogOnFile)
        LockstepLog::Trace(line);
}

void LockstepCore::Send(uint8_t eventCode, const Payload& payload)
{
    if (communicator_)
        communicator_->SendToOthers(eventCode, payload);
}

// ---- state ----

void LockstepCore::RunSimulation()
{
    // Only the first call counts; a match that is waiting, running or over is not started again.
    if (state_ != NOT_STARTED)
        return;
    state_ = WAITING_PLAYERS;
    // Measured once: every copy of the start signal must tell the others the same value.
    localRoundTripMs_ = std::clamp(communicator_ ? communicator_->RoundTripMs() : 0, 0, 0xFFFF);
    for (Player& p : players_)
        if (p.local) {
            // The local player is marked by hand, since this device's own start signal is never
            // handled here: Receive drops what comes from a local player.
            p.ready = true;
            p.roundTripMs = localRoundTripMs_;
        }
    Trace("Start signal sent");
    Send(EventCode::Start, LockstepMessages::EncodeStart(static_cast<uint16_t>(localRoundTripMs_)));
    // Needed here as well as in HandleStart: the other players' signals may have arrived before
    // this call, and a device alone gets none at all, so it starts right here.
    CheckAllReady();
}

void LockstepCore::CheckAllReady()
{
    if (state_ != WAITING_PLAYERS)
        return;
    for (const Player& p : players_)
        if (p.active && !p.ready)
            return;
    // The agreed window must be in place before the first Step, which files local input under tick
    // + syncWindow. It is not changed after that, so no input tick is skipped or filled twice.
    config_.syncWindow = AgreedSyncWindow();
    state_ = RUNNING;
    Trace("Simulation started with a sync window of " + std::to_string(config_.syncWindow) + " ticks");
    simulation_.OnSimulationStarted();
}

void LockstepCore::PauseSimulation()
{
    // The control message names no tick, so devices may stop at slightly different ticks. That
    // does no harm to the simulation: each goes on from its own tick counter and still waits for
    // every input.
    ApplyPause();
    Send(EventCode::SimulationControl, LockstepMessages::EncodeSimulationControl(SIMULATION_EVENT_PAUSE));
}

void LockstepCore::ResumeSimulation()
{
    HandleSimulationControl(SIMULATION_EVENT_RUN);
    Send(EventCode::SimulationControl, LockstepMessages::EncodeSimulationControl(SIMULATION_EVENT_RUN));
}

void LockstepCore::EndSimulation()
{
    ApplyEnd();
    Send(EventCode::SimulationControl, LockstepMessages::EncodeSimulationControl(SIMULATION_EVENT_END));
}

void LockstepCore::ApplyPause()
{
    if (state_ != RUNNING)
        return;
    state_ = PAUSED;
    Trace("Simulation paused at tick " + std::to_string(ticks_));
    simulation_.OnSimulationPaused();
}

void LockstepCore::ApplyEnd()
{
    // ENDED can be reached from any other state and is final, as no transition leads out of it.
    // The check also keeps OnSimulationEnded to one call when both devices end the match.
    if (state_ == ENDED)
        return;
    state_ = ENDED;
    Trace("Simulation ended at tick " + std::to_string(ticks_));
    simulation_.OnSimulationEnded();
}

void LockstepCore::HandleSimulationControl(uint8_t control)
{
    switch (control) {
    case SIMULATION_EVENT_PAUSE:
        ApplyPause();
        break;
    case SIMULATION_EVENT_RUN:
        // Only a paused match resumes. A RUN message that arrives while players are still awaited
        // must not get past the start handshake.
        if (state_ == PAUSED) {
            state_ = RUNNING;
            Trace("Simulation resumed at tick " + std::to_string(ticks_));
            simulation_.OnSimulationUnpaused();
        }
        break;
    case SIMULATION_EVENT_END:
        ApplyEnd();
        break;
    default:
        break;
    }
}

// ---- tick ----

bool LockstepCore::InputsReady(int tick) const
{
    // With a window of 3, tick 1 gathers the input for tick 4, so ticks 1 to 3 have none to wait
    // for.
    if (tick <= config_.syncWindow)
        return true; // nobody gathers input for the first ticks: they are empty for everyone
    for (const Player& p : players_)
        if (p.active && !inputs_.Has(tick, p.info.id))
            return false;
    return true;
}

// Computes tick ticks_ + 1 or leaves the simulation untouched. The state is read only at the top,
// so a pause or end requested by a callback inside the tick takes effect from the next call.
bool LockstepCore::Step()
{
    if (state_ != RUNNING)
        return false;
    const int tick = ticks_ + 1;
    // Must come before any input is gathered: a waiting device calls Step again and again for the
    // same tick, and each call would otherwise gather that tick's input anew.
    if (!InputsReady(tick)) {
        ResendWhileWaiting();
        return false;
    }

    // 1. Local input for a coming tick.
    {
        InputFrame frame;
        simulation_.GatherLocalInput(frame);
        const int inputTick = tick + config_.syncWindow;
        inputs_.Set(inputTick, localPlayer_.id, frame);
        // On a device alone nothing is sent and nobody acknowledges: the copy would go at once.
        if (communicator_) {
            unacknowledged_[inputTick] = frame;
            SendInputs();
        }
        ForgetAcknowledged();
    }

    // 2. Checksum of the world after the previous tick.
    if (tick >= 2 && tick % INTERVAL_CHECKSUM == 0) {
        // Taken before the action code, the departures and the update of this tick, so the report
        // filed under tick 100 describes the world as tick 99 left it. Moving it further down
        // would change what the devices compare.
        std::string checksum = simulation_.WorldChecksum();
        localReports_[tick] = checksum;
        // Keeps the last 1000 ticks of reports: at tick 1200 those below 200 go.
        localReports_.erase(localReports_.begin(), localReports_.lower_bound(tick - ReportMemoryTicks));
        Trace("Checksum " + checksum + " at tick " + std::to_string(tick));
        Send(EventCode::Checksum, LockstepMessages::EncodeChecksum(ChecksumMessage{tick, checksum}));
        // The other device may be ahead and its report for this tick already here, so the
        // comparison is tried from this side too.
        CompareReports(tick);
    }

    // 3. Action code.
    if (auto it = actionTick.find(tick); it != actionTick.end()) {
        Trace("Action code " + std::to_string(it->second) + " at tick " + std::to_string(tick));
        if (OnActionCode)
            OnActionCode(tick, it->second);
    }

    // 4. Players who left.
    if (auto it = leftAt_.find(tick); it != leftAt_.end()) {
        // The list is moved out and its entry erased before any callback runs, so a callback that
        // reaches leftAt_ cannot disturb the loop.
        const std::vector<int> left = std::move(it->second);
        leftAt_.erase(it);
        for (int playerId : left)
            simulation_.OnPlayerLeft(playerId);
    }

    // 5-9.
    tickInputs_.Clear();
    inputs_.Take(tick, [this](int playerId, const InputFrame& frame) {
        if (HasPlayer(playerId))
            tickInputs_.Set(playerId, frame);
    });
    simulation_.SimulateTick(tickInputs_);
    // Raised only after the simulation is done. Late inputs are judged against ticks_, so it must
    // name the last tick completed.
    ticks_ = tick;
    return true;
}

void LockstepCore::SendInputs()
{
    if (!communicator_ || unacknowledged_.empty())
        return;
    InputMessage message;
    message.tick = unacknowledged_.rbegin()->first;
    message.keys = unacknowledged_.rbegin()->second;
    // Bounds the message to MaxEarlier ticks, the newest included, however long the others have
    // been silent.
    const int oldest = message.tick - static_cast<int>(InputMessage::MaxEarlier) + 1;
    // The loop needs no test for the end of the map: the newest entry has the key message.tick and
    // stops it.
    for (auto it = unacknowledged_.lower_bound(oldest); it->first < message.tick; ++it)
        message.earlier.push_back({it->first, it->second});
    // Action codes are repeated over the same span of ticks as the inputs. One set for a tick
    // beyond the newest input waits for a later message to carry it.
    const int from = message.earlier.empty() ? message.tick : message.earlier.front().tick;
    for (auto it = localActions_.lower_bound(from);
         it != localActions_.end() && it->first <= message.tick && message.actions.size() < InputMessage::MaxActions;
         ++it)
        message.actions.push_back({it->first, it->second});
    // Acknowledgements ride on the input messages, so a resend also brings the others up to date
    // on what has arrived here.
    for (const Player& p : players_)
        if (!p.local && p.active && message.acks.size() < InputMessage::MaxAcks)
            message.acks.push_back({p.info.id, ReceivedThrough(p.info.id)});
    communicator_->SendToOthersUnreliably(EventCode::Input, LockstepMessages::EncodeInput(message));
    lastInputSent_ = std::chrono::steady_clock::now();
}

// Without this a lost message could stop the match for good: each device would wait for the
// other's input, and neither would reach a new tick that sends one.
void LockstepCore::ResendWhileWaiting()
{
    // Wall time paces only the sending; what a tick computes never depends on it.
    const auto tickLength = std::chrono::duration<double>(config_.deltaTime.ToDouble());
    if (std::chrono::steady_clock::now() - lastInputSent_ >= tickLength)
        SendInputs();
}

void LockstepCore::ForgetAcknowledged()
{
    // The slowest active player decides: with acknowledgements through 14 and 17, inputs up to 14
    // go and 15 onwards stay. With no other player left the limit stays at the maximum and every
    // input goes.
    int through = std::numeric_limits<int>::max();
    for (const Player& p : players_)
        if (!p.local && p.active)
            through = std::min(through, p.ackedThrough);
    unacknowledged_.erase(unacknowledged_.begin(), unacknowledged_.upper_bound(through));
    // Codes are also held back by ticks_: one for a tick still to come stays, even when the input
    // of that tick has been acknowledged.
    localActions_.erase(localActions_.begin(), localActions_.upper_bound(std::min(through, ticks_)));
}

int LockstepCore::ReceivedThrough(int playerId) const
{
    // Every tick simulated had its inputs, and the first ticks have none.
    int through = std::max(ticks_, config_.syncWindow);
    // Stops at the first gap, since an acknowledgement covers every tick up to its number. After
    // tick 20, with inputs for 21, 22 and 24 here, the answer is 22, and 23 is still sent again.
    while (inputs_.Has(through + 1, playerId))
        ++through;
    return through;
}

int LockstepCore::AgreedSyncWindow() const
{
    // An input goes up one device's link and down the other's: the two slowest links bound it.
    std::vector<int> roundTrips;
    for (const Player& p : players_)
        if (p.active)
            roundTrips.push_back(p.roundTripMs);
    // A single active player has no link to wait for and keeps the configured window.
    if (roundTrips.size() < 2)
        return config_.syncWindow;
    std::sort(roundTrips.rbegin(), roundTrips.rend());
    // Half of each round trip, added up, in microseconds. Round trips of 100 and 60 ms give 80000;
    // at 33333 a tick that rounds up to 3 ticks, and the two spare ones below make a window of 5.
    const long long oneWayUs = (static_cast<long long>(roundTrips[0]) + roundTrips[1]) * 1000 / 2;
    // Through the fixed-point layer's 128-bit integer: 32-bit processors have no native one.
    const long long tickUs = std::max<long long>(
        1, static_cast<long long>(Int128::Product(config_.deltaTime.Raw(), 1000000).ShiftRightArithmetic(32).Low()));
    // One tick more for the frame the input waits for, one for a lost datagram made good by the next.
    const long long needed = (oneWayUs + tickUs - 1) / tickUs + 2;
    // The configured window is a lower bound and MaxSyncWindow has the last word: two links of 400
    // ms would need 15 ticks but get 9, and the match then waits for inputs more often.
    return static_cast<int>(std::clamp<long long>(std::max<long long>(config_.syncWindow, needed),
                                                  LockstepConfig::MinSyncWindow, LockstepConfig::MaxSyncWindow));
}

void LockstepCore::SendActionAtTick(int refTick, uint8_t code)
{
    StoreAction(refTick, code, "local");
    // Only a code that holds its tick, and whose tick is still to come, is repeated with the input
    // messages. One that lost to an earlier code is left out.
    if (actionTick[refTick] == code && refTick > ticks_)
        localActions_[refTick] = code;
    Send(EventCode::ActionCode, LockstepMessages::EncodeActionCode(ActionCodeMessage{refTick, code}));
}

void LockstepCore::StoreAction(int tick, uint8_t code, const char* source)
{
    // The first code stored for a tick wins. Entries stay after their tick has run, so a late copy
    // is recognised as well.
    if (auto it = actionTick.find(tick); it != actionTick.end()) {
        // Input messages repeat the codes they carry: the same code again is no news.
        if (it->second != code)
            Trace(std::string("Action code for tick ") + std::to_string(tick) + " already set; " + source +
                  " code dropped");
        return;
    }
    actionTick[tick] = code;
    Trace(std::string("Action code ") + std::to_string(code) + " stored for tick " + std::to_string(tick) + " (" +
          source + ")");
}

// Called both when the local report is made and when a remote one arrives; whichever comes second
// does the work. Mismatches count per player, so two differing players at one tick add two.
void LockstepCore::CompareReports(int tick)
{
    auto local = localReports_.find(tick);
    auto remote = remoteReports_.find(tick);
    if (local == localReports_.end() || remote == remoteReports_.end())
        return;
    for (const auto& [playerId, checksum] : remote->second) {
        if (checksum == local->second)
            continue;
        checksumOk_ = false;
        ++numberFailChecksum;
        Trace("Checksum mismatch at tick " + std::to_string(tick) + " with player " + std::to_string(playerId));
        // Tested for equality, so the callback comes at the fifth mismatch and not again at the
        // sixth.
        if (numberFailChecksum == FAIL_TOTAL_CHECKSUM) {
            Trace("Checksum failed " + std::to_string(FAIL_TOTAL_CHECKSUM) + " times");
            if (OnFailChecksum)
                OnFailChecksum();
        }
    }
    // Remote reports go once compared, so none is counted twice. The local one stays for players
    // whose report is still on its way.
    remoteReports_.erase(remote);
}

// ---- receiving ----

void LockstepCore::Poll()
{
    if (communicator_)
        communicator_->Poll();
}

void LockstepCore::Receive(uint8_t eventCode, PayloadView payload, int senderId)
{
    Player* sender = FindPlayer(senderId);
    if (!sender || !sender->active || sender->local) {
        LockstepLog::Console("Lockstep event " + std::to_string(eventCode) + " from player " +
                             std::to_string(senderId) + ", who is not in the match, dropped");
        return;
    }
    switch (eventCode) {
    case EventCode::ActionCode:
        HandleActionCode(payload);
        break;
    case EventCode::Start:
        if (auto start = LockstepMessages::DecodeStart(payload))
            HandleStart(*sender, *start);
        else
            LockstepLog::Console("Malformed start signal dropped");
        break;
    case EventCode::SimulationControl:
        if (auto control = LockstepMessages::DecodeSimulationControl(payload))
            HandleSimulationControl(*control);
        else
            LockstepLog::Console("Malformed simulation control message dropped");
        break;
    case EventCode::Checksum:
        HandleChecksum(*sender, payload);
        break;
    case EventCode::Input:
        HandleInput(*sender, payload);
        break;
    default:
        break; // other events of the room are not ours
    }
}

void LockstepCore::HandleStart(Player& sender, const StartMessage& message)
{
    // Only a player's first signal counts. This also ends the exchange: each side answers the
    // other's first signal, and the answer to an answer finds the player ready and is ignored.
    if (sender.ready)
        return;
    sender.ready = true;
    sender.roundTripMs = message.roundTripMs;
    Trace("Start signal of player " + std::to_string(sender.info.id));
    // It may have missed ours while it was loading: say it again, once per newcomer.
    if (state_ != NOT_STARTED)
        Send(EventCode::Start, LockstepMessages::EncodeStart(static_cast<uint16_t>(localRoundTripMs_)));
    CheckAllReady();
}

void LockstepCore::HandleInput(Player& sender, PayloadView payload)
{
    auto message = LockstepMessages::DecodeInput(payload);
    if (!message) {
        LockstepLog::Console("Malformed input message dropped");
        return;
    }
    // The state is not checked, because a device that started earlier may send input while this
    // one still waits for players; such input is kept for later. After tick 100, ticks up to 164
    // are accepted.
    if (message->tick > ticks_ + MaxTicksAhead) {
        LockstepLog::Console("Input for tick " + std::to_string(message->tick) + " is too far ahead; dropped");
        return;
    }
    // Acknowledgements are capped at the newest input gathered here. A larger number would make
    // ForgetAcknowledged drop coming inputs before the others had them.
    const int newestLocal = unacknowledged_.empty() ? ticks_ + config_.syncWindow : unacknowledged_.rbegin()->first;
    for (const InputAck& ack : message->acks)
        if (ack.playerId == localPlayer_.id)
            sender.ackedThrough = std::max(sender.ackedThrough, std::min(ack.throughTick, newestLocal));
    ForgetAcknowledged();
    // Late duplicates, of inputs already simulated, are no news.
    auto keep = [&](int tick, const InputFrame& keys) {
        if (tick > ticks_)
            inputs_.Add(tick, sender.info.id, keys);
    };
    keep(message->tick, message->keys);
    for (TickInput& earlier : message->earlier)
        keep(earlier.tick, earlier.keys);
    // A code for a simulated tick could no longer run, and one beyond the message's own tick is
    // outside the span that SendInputs fills.
    for (const ActionCodeMessage& action : message->actions)
        if (action.tick > ticks_ && action.tick <= message->tick)
            StoreAction(action.tick, action.code, "received");
}

void LockstepCore::HandleChecksum(const Player& sender, PayloadView payload)
{
    auto message = LockstepMessages::DecodeChecksum(payload);
    if (!message) {
        LockstepLog::Console("Malformed checksum message dropped");
        return;
    }
    const int tick = message->tick;
    // Only ticks that get a local report can ever be compared; others would stay in remoteReports_
    // for nothing. After tick 150 a report for 200 is taken, as it is within 64 ticks, while 300
    // is refused.
    if (tick < INTERVAL_CHECKSUM || tick % INTERVAL_CHECKSUM != 0 || tick > ticks_ + MaxTicksAhead ||
        tick < ticks_ - ReportMemoryTicks) {
        LockstepLog::Console("Checksum report for tick " + std::to_string(tick) + " dropped");
        return;
    }
    // The first report of a player for a tick stands; a second one does not replace it.
    remoteReports_[tick].try_emplace(sender.info.id, std::move(message->checksum));
    CompareReports(tick);
}

void LockstepCore::HandleActionCode(PayloadView payload)
{
    auto message = LockstepMessages::DecodeActionCode(payload);
    if (!message) {
        LockstepLog::Console("Malformed action code message dropped");
        return;
    }
    StoreAction(message->tick, message->code, "received");
}

void LockstepCore::ReceivePlayerLeft(int playerId)
{
    Player* player = FindPlayer(playerId);
    if (!player || !player->active || player->local)
        return;
    // From here on InputsReady no longer waits for this player and ForgetAcknowledged no longer
    // counts them, so the match goes on. The simulation hears of it inside the next tick, through
    // leftAt_.
    player->active = false;
    Trace("Player " + std::to_string(playerId) + " left at tick " + std::to_string(ticks_));
    leftAt_[ticks_ + 1].push_back(playerId);
    inputs_.ForgetPlayer(playerId);
    // The one who left may have been the last not ready, in which case the waiting match starts
    // now with those who remain.
    CheckAllReady();
}

} // namespace Brenso::Lockstep
