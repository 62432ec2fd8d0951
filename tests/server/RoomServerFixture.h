// Test support: an in-process server per test and helpers that bring clients to a region master,
// into the lobby and into rooms, failing the test when a step does not happen.
#pragma once

#include <gtest/gtest.h>

#include "tests/server/RoomTestHarness.h"

namespace Brenso::Rooms::Testing {

// Runs each test against its own in-process server, with clients that the fixture owns and pumps
// together. SetUp stops a test before its body if the server is not up. A test gets clients from
// NewClient, then takes them through ToMaster or ToLobby before Create or Join. Every wait goes
// through Pump, which services all clients, so those already in a room keep up while another one
// moves.
class RoomServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.IsRunning()); }

    TestClient& NewClient(const std::string& nickName, const std::string& appId = TestAppId)
    {
        // Held by pointer, so the returned reference and the client's own hooks stay valid when
        // the vector grows.
        clients.push_back(std::make_unique<TestClient>(server.Port(), nickName, appId));
        return *clients.back();
    }
    std::vector<TestClient*> All()
    {
        std::vector<TestClient*> all;
        for (auto& c : clients)
            all.push_back(c.get());
        return all;
    }
    bool Pump(const std::function<bool()>& done, int timeoutMs = 4000) { return PumpUntil(All(), done, timeoutMs); }

    void ToMaster(TestClient& c, const std::string& region = "eu")
    {
        ASSERT_TRUE(c.client.ConnectToRegionMaster(region));
        ASSERT_TRUE(Pump([&] { return c.notices.Has("ConnectedToMaster"); }))
            << ::testing::PrintToString(c.notices.lines);
    }
    void ToLobby(TestClient& c, const std::string& region = "eu")
    {
        ToMaster(c, region);
        ASSERT_TRUE(c.client.JoinLobby());
        ASSERT_TRUE(Pump([&] {
            return c.notices.Has("RoomList " + std::to_string(c.client.RoomList().size())) && c.client.InLobby();
        }));
    }
    // Creates a room from the lobby and returns its name.
    std::string Create(TestClient& c, RoomOptions options)
    {
        c.notices.Clear();
        EXPECT_TRUE(c.client.CreateRoom(options));
        EXPECT_TRUE(Pump([&] { return c.notices.Has("JoinedRoom"); })) << ::testing::PrintToString(c.notices.lines);
        return c.client.InRoom() ? c.client.CurrentRoom()->name : std::string();
    }
    bool Join(TestClient& c, const std::string& name, const std::string& password = {})
    {
        // Drops an earlier JoinedRoom, which would end the wait below at once.
        c.notices.Clear();
        c.client.JoinRoom(name, password);
        // A last notice that begins with JoinRoomFailed also ends the wait, so a test that expects
        // a refusal does not sit out the timeout.
        Pump([&] {
            return c.notices.Has("JoinedRoom") ||
                   (!c.notices.lines.empty() && c.notices.lines.back().rfind("JoinRoomFailed", 0) == 0);
        });
        return c.client.InRoom();
    }

    static RoomOptions TwoPlayerRoom(Properties properties = {}, std::vector<std::string> lobbyKeys = {})
    {
        RoomOptions options;
        options.maxPlayers = 2;
        options.customProperties = std::move(properties);
        options.lobbyKeys = std::move(lobbyKeys);
        return options;
    }

    InProcessServer server;
    // Declared after server, so the clients are destroyed first, while the server still exists.
    std::vector<std::unique_ptr<TestClient>> clients;
};

} // namespace Brenso::Rooms::Testing
