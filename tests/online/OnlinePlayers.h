// Test support: a brenso-server process and the two scripted players (game processes) that meet
// on it, the host making the room for a level (1 unless the test names one) and the guest joining any room.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/server/ServerProcess.h"

namespace Brenso::Game::Testing {

inline std::string Fixture(const std::string& name) { return std::string(BRENSO_TEST_DIR) + "/" + name; }

class OnlinePlayers : public ::testing::Test {
protected:
    using StoredText = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override { ASSERT_TRUE(server.IsRunning()); }

    std::unique_ptr<GameProcess> Start(const std::string& name, std::vector<std::string> arguments,
                                       const StoredText& stored = {})
    {
        // --verbose: the tests follow the match through its console lines.
        arguments.insert(arguments.begin(),
                         {"--headless", "--verbose", "--server", "127.0.0.1:" + std::to_string(server.Port())});
        return std::make_unique<GameProcess>(BRENSO_ONLINE_CLIENT_EXE, arguments, name, stored);
    }
    std::unique_ptr<GameProcess> Host(std::vector<std::string> arguments, const StoredText& stored = {}, int level = 1)
    {
        arguments.insert(arguments.begin(), {"--host-level", std::to_string(level)});
        return Start("host", arguments, stored);
    }
    std::unique_ptr<GameProcess> Guest(std::vector<std::string> arguments, const StoredText& stored = {})
    {
        arguments.insert(arguments.begin(), "--join-any");
        return Start("guest", arguments, stored);
    }

    // A killed client is noticed after a second of silence.
    Brenso::Rooms::Testing::ServerProcess server{{"--peer-timeout-ms", "1000"}};
};

inline nlohmann::json Result(const GameProcess& client)
{
    const std::string line = client.ResultLine();
    EXPECT_FALSE(line.empty()) << client.Error();
    return line.empty() ? nlohmann::json::object() : nlohmann::json::parse(line);
}

} // namespace Brenso::Game::Testing
