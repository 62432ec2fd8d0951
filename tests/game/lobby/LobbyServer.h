// Test support: a real room server in this process for the game's room service, and other
// devices as plain room clients that a test drives itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/rooms/RoomService.h"
#include "tests/server/RoomTestHarness.h"

namespace Brenso::Game::Screens::Testing {

class LobbyServer {
public:
    LobbyServer()
    {
        Server::ServerOptions options;
        options.regions = {"eu", "us", "asia"};
        // The game's frames stall while a scene loads; the other devices are pumped between them.
        options.peerTimeoutMs = 10000;
        options.lobbyUpdateIntervalMs = 20;
        options.log = [](const std::string&) {};
        server = Server::ServerThread::OnFreePorts(options);
    }
    bool IsRunning() const { return server && server->IsRunning(); }
    std::uint16_t Port() const { return server->Port(); }

    // Points the game's room service at the server.
    void Connect()
    {
        Rooms::ClientSettings& settings = Manager::RoomService::Client().Settings();
        settings.nameServerPort = Port();
        settings.connectTimeoutMs = 2000;
        settings.pingTimeoutMs = 1000;
    }
    // Another device, on the game's application id.
    Rooms::Testing::TestClient& Other(const std::string& nickName)
    {
        others.push_back(
            std::make_unique<Rooms::Testing::TestClient>(Port(), nickName, Manager::RoomService::ApplicationId));
        return *others.back();
    }
    void PumpOthers()
    {
        for (auto& other : others)
            other->client.Pump();
    }

    std::unique_ptr<Server::ServerThread> server;
    std::vector<std::unique_ptr<Rooms::Testing::TestClient>> others;
};

} // namespace Brenso::Game::Screens::Testing
