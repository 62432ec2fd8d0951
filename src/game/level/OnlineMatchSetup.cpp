/*
 * Takes a room client from a server address to the loaded level scene with two players in one
 * room. The path is fixed: name server, region master, room (created by the host, joined by the
 * guest), second player, an exchange of ready marks, scene. Nothing runs in the background here:
 * PumpUntil drives the client and the frame loop on the calling thread while a condition is
 * awaited. A wait that fails the setup writes one line to the error stream and makes Run return
 * false.
 */
#include "game/level/OnlineMatchSetup.h"

#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

#include "game/rooms/RoomService.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Level {

namespace {
using Clock = std::chrono::steady_clock;

// Pumps the client (and the frame loop) until done() or the deadline.
bool PumpUntil(Rooms::RoomClient& room, Clock::time_point deadline, const std::function<bool()>& done)
{
    // The condition is tested before the clock, so a state already reached counts as success even
    // when the deadline has passed.
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        room.Pump();
        Engine::Application::Frame(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
} // namespace

bool OnlineMatchSetup::Run(Rooms::RoomClient& room, const OnlineMatchOptions& options, std::ostream& errors)
{
    const auto address = Rooms::ParseServerAddress(options.server);
    if (!address) {
        errors << "--server " << options.server << ": expected HOST:PORT\n";
        return false;
    }
    // One deadline covers the waits together: with 30 seconds, a region list that takes 10 leaves
    // 20 for the remaining steps.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(options.timeoutSeconds);
    room.Settings().appId = Manager::RoomService::ApplicationId;
    room.Settings().nameServerHost = address->host;
    room.Settings().nameServerPort = address->port;
    room.SetNickName(options.hostLevel ? "host" : "guest");
    room.ConnectToNameServer();
    // The list must also be non-empty, because its first entry is taken right after.
    if (!PumpUntil(room, deadline, [&] { return room.HasRegionList() && !room.Regions().empty(); })) {
        errors << options.server << ": no region list from the name server\n";
        return false;
    }
    room.ConnectToRegionMaster(room.Regions().front().code);
    if (!PumpUntil(room, deadline, [&] { return room.IsConnectedAndReady(); })) {
        errors << options.server << ": the region master did not answer\n";
        return false;
    }

    if (options.hostLevel) {
        Rooms::RoomOptions create;
        create.maxPlayers = 2;
        // hostLevel counts from 1 and "l" from 0, so level 3 is stored as 2.
        create.customProperties = {{"isp", Rooms::Value(false)},
                                   {"l", Rooms::Value(static_cast<std::int32_t>(*options.hostLevel - 1))},
                                   {"pl", Rooms::Value(true)},
                                   {"rh", Rooms::Value(static_cast<std::int32_t>(1))},
                                   {"bh", Rooms::Value(static_cast<std::int32_t>(1))},
                                   {"fi", Rooms::Value(static_cast<std::int32_t>(0))},
                                   {"wi", Rooms::Value(static_cast<std::int32_t>(0))}};
        // The guest's random join filters on "isp", so that key is listed for the lobby.
        create.lobbyKeys = {"isp", "l"};
        room.CreateRoom(create);
    } else {
        // Rooms appear in the lobby a moment after they are made: retry until the deadline.
        if (!PumpUntil(room, deadline, [&] {
                if (!room.InRoom())
                    room.JoinRandomRoom({{"isp", Rooms::Value(false)}}, 2);
                // Pumping here lets a join that has just completed end the wait in the same pass.
                room.Pump();
                return room.InRoom();
            })) {
            errors << options.server << ": no room to join\n";
            return false;
        }
    }
    // The host arrives with its room only requested, so InRoom is checked before CurrentRoom is
    // dereferenced.
    if (!PumpUntil(room, deadline, [&] { return room.InRoom() && room.CurrentRoom()->PlayerCount() == 2; })) {
        errors << options.server << ": no second player came\n";
        return false;
    }

    bool fireReady = false, waterReady = false;
    // The handlers write to the two local flags by reference; the subscriptions are declared after
    // the flags and so are destroyed before them.
    Rooms::Subscription fire = room.AddReceiver("EmberkidReady", [&](const Rooms::CallContext&, const std::vector<Rooms::Value>&) { fireReady = true; });
    Rooms::Subscription water = room.AddReceiver("TidelassReady", [&](const Rooms::CallContext&, const std::vector<Rooms::Value>&) { waterReady = true; });
    const Rooms::Properties& properties = room.CurrentRoom()->properties;
    const auto pl = properties.find("pl");
    const bool plValue = pl != properties.end() && pl->second.AsBool().value_or(false);
    // With "pl" true the master client is fire and the guest water; false or missing swaps them.
    const bool isFire = room.IsMasterClient() == plValue;
    // Both marks may be missed if sent before the other joined its receivers: send until both seen.
    if (!PumpUntil(room, deadline, [&] {
            // Sending stops once this side's own mark has come back through CallTarget::All.
            if (!(isFire ? fireReady : waterReady))
                room.Call(isFire ? "EmberkidReady" : "TidelassReady", Rooms::CallTarget::All);
            return fireReady && waterReady;
        })) {
        errors << options.server << ": the other player never got ready\n";
        return false;
    }
    // Keep answering a late partner's marks for a moment, as the ready room's countdown does.
    const Clock::time_point settle = Clock::now() + std::chrono::milliseconds(500);
    // The result is ignored because both marks have already been seen; reaching the deadline here
    // merely shortens the wait.
    PumpUntil(room, deadline, [&] {
        room.Call(isFire ? "EmberkidReady" : "TidelassReady", Rooms::CallTarget::Others);
        return Clock::now() > settle;
    });
    room.SetSceneLoader([](const std::string& scene) { Engine::SceneManager::LoadSceneNow(scene); });
    room.LoadScene("Level");
    room.SceneStarted();
    return true;
}

} // namespace Brenso::Game::Level
