// What the game puts into a room and reads back: the options of a new room, the role rule, the
// master-switch flip, and checked reads of the values that peers write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/services/GameConfig.h"
#include "platform/rooms/RoomClient.h"
#include "platform/rooms/RoomInfo.h"
#include "platform/rooms/RoomOptions.h"
#include "platform/rooms/Value.h"

namespace Brenso::Game::Manager {

class RoomVocabulary {
public:
    static constexpr std::uint8_t MaxPlayers = 2;
    static constexpr std::uint8_t OlderScreenMaxPlayers = 3;
    static constexpr int LevelCount = GameConfig::MAX_LEVEL; // "l" lies in 0..MAX_LEVEL - 1
    static constexpr int MaxStartLives = 3;                  // "rh", "bh" lie in 0..3
    static constexpr int MaxItems = 2;                       // "fi", "wi" lie in 0..2

    // The lobby keys of the make-room screen, in its order; "fi" and "wi" are never among them.
    static const std::vector<std::string>& MakeRoomLobbyKeys();
    // The make-room screen's room: an empty password gives "isp" false and "pwd" none.
    static Rooms::RoomOptions MakeRoomOptions(const std::string& name, const std::string& password, int level,
                                              bool creatorPlaysFire);
    // Single play's offline room for the clicked level.
    static Rooms::RoomOptions SinglePlayOptions(int level);
    // The older multiplayer screen's room of three: its own marks in the lobby list, and the keys
    // the level starts from (without them the level refuses the room), "pl" left absent.
    static Rooms::RoomOptions OlderScreenOptions(int level);

    // "pl" as a boolean; absent (or of another kind) reads as false.
    static bool MasterIsFire(const Rooms::Properties& properties);
    // The role rule: fire exactly when (the player is master) equals "pl".
    static bool PlaysFire(bool isMaster, bool masterIsFire) { return isMaster == masterIsFire; }
    static bool PlaysFire(const Rooms::Player& player, const Rooms::Properties& properties)
    {
        return PlaysFire(player.isMaster, MasterIsFire(properties));
    }
    // A level is for two characters, so a room of more players plays its match between the master
    // client and the earliest other player (the lowest number); everyone else steers nothing.
    static std::vector<std::int32_t> MatchPlayers(const Rooms::Room& room);
    static bool InMatch(const Rooms::Room& room, std::int32_t number);
    // Player `number` of the room plays that character (false for a number not in the match).
    static bool PlayerPlays(const Rooms::Room& room, std::int32_t number, bool fire);
    // The local device's role in the client's room (false outside a room).
    static bool LocalPlaysFire(const Rooms::RoomClient& client);
    // What the new master writes so that it keeps its character: "pl" negated, true when absent.
    static Rooms::Properties MasterSwitchFlip(const Rooms::Properties& properties);

    // The role's keys.
    static const char* ItemsKey(bool fire);
    static const char* LivesKey(bool fire);

    // Checked reads of values peers write: a missing key, a value of another kind or out of range
    // is refused (empty) with a console line naming the key and the value.
    static std::optional<int> ReadLevel(const Rooms::Properties& properties);
    static std::optional<int> ReadLives(const Rooms::Properties& properties, bool fire);
    static std::optional<int> ReadItems(const Rooms::Properties& properties, bool fire);

    // The room list's lock mark: the room says it has a password.
    static bool HasLock(const Rooms::RoomInfo& room);

private:
    static std::optional<int> ReadChecked(const Rooms::Properties& properties, const char* key, int min, int max);
};

} // namespace Brenso::Game::Manager
