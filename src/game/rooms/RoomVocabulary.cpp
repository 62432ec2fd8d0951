// Room options, the role rule and checked reads.
#include "game/rooms/RoomVocabulary.h"

#include <algorithm>

#include "game/rooms/RoomKeys.h"
#include "game/services/GameConfig.h"
#include "platform/engine/Log.h"

namespace Brenso::Game::Manager {

using Rooms::Properties;
using Rooms::Value;

// Built on first use and kept for the life of the process, so the returned reference stays valid.
// The bought hearts are absent: MakeRoomOptions sets them in the room but does not list them for
// the lobby.
const std::vector<std::string>& RoomVocabulary::MakeRoomLobbyKeys()
{
    static const std::vector<std::string> keys = {RoomKeys::HasPassword, RoomKeys::Password,     RoomKeys::Name,
                                                  RoomKeys::Level,       RoomKeys::MasterIsFire, RoomKeys::FireLives,
                                                  RoomKeys::WaterLives};
    return keys;
}

Rooms::RoomOptions RoomVocabulary::MakeRoomOptions(const std::string& name, const std::string& password, int level,
                                                   bool creatorPlaysFire)
{
    Rooms::RoomOptions options;
    options.maxPlayers = MaxPlayers;
    options.lobbyKeys = MakeRoomLobbyKeys();
    // The lock mark and the password come from the same string, so they agree: an empty password
    // gives false and an empty Value, not an empty text. The level is stored as given; its range
    // is checked when ReadLevel reads it.
    options.customProperties = {
        {RoomKeys::HasPassword, Value(!password.empty())},
        {RoomKeys::Password, password.empty() ? Value() : Value(password)},
        {RoomKeys::Name, Value(name)},
        {RoomKeys::Level, Value(static_cast<std::int32_t>(level))},
        {RoomKeys::MasterIsFire, Value(creatorPlaysFire)},
        {RoomKeys::FireLives, Value(static_cast<std::int32_t>(GameConfig::DEFAULT_LIVE_TO_START))},
        {RoomKeys::WaterLives, Value(static_cast<std::int32_t>(GameConfig::DEFAULT_LIVE_TO_START))},
        {RoomKeys::FireItems, Value(0)},
        {RoomKeys::WaterItems, Value(0)},
    };
    return options;
}

// The creator plays fire and both roles start with one life. No name, password or lock mark is
// set, so HasLock is false for such a room.
Rooms::RoomOptions RoomVocabulary::SinglePlayOptions(int level)
{
    Rooms::RoomOptions options;
    options.maxPlayers = MaxPlayers;
    options.lobbyKeys = {RoomKeys::Level, RoomKeys::MasterIsFire, RoomKeys::FireLives, RoomKeys::WaterLives};
    options.customProperties = {
        {RoomKeys::Level, Value(static_cast<std::int32_t>(level))},
        {RoomKeys::MasterIsFire, Value(true)},
        {RoomKeys::FireLives, Value(1)},
        {RoomKeys::WaterLives, Value(1)},
        {RoomKeys::FireItems, Value(0)},
        {RoomKeys::WaterItems, Value(0)},
    };
    return options;
}

Rooms::RoomOptions RoomVocabulary::OlderScreenOptions(int level)
{
    Rooms::RoomOptions options;
    options.maxPlayers = OlderScreenMaxPlayers;
    options.lobbyKeys = {RoomKeys::OlderNumber, RoomKeys::Name, RoomKeys::OlderText};
    // The level is clamped here, so -1 becomes 0 and LevelCount becomes LevelCount - 1.
    // MasterIsFire is not written, so it reads as false until something sets it.
    options.customProperties = {
        {RoomKeys::OlderNumber, Value(123456)},
        {RoomKeys::Name, Value("Room Name 1")},
        {RoomKeys::Level, Value(static_cast<std::int32_t>(std::clamp(level, 0, LevelCount - 1)))},
        {RoomKeys::FireLives, Value(static_cast<std::int32_t>(GameConfig::DEFAULT_LIVE_TO_START))},
        {RoomKeys::WaterLives, Value(static_cast<std::int32_t>(GameConfig::DEFAULT_LIVE_TO_START))},
        {RoomKeys::FireItems, Value(0)},
        {RoomKeys::WaterItems, Value(0)},
    };
    return options;
}

bool RoomVocabulary::MasterIsFire(const Properties& properties)
{
    auto it = properties.find(RoomKeys::MasterIsFire);
    // A missing property and one that is not a boolean both count as false.
    return it != properties.end() && it->second.AsBool().value_or(false);
}

// The match is the master followed by the lowest-numbered other player; anyone else in the room is
// left out. With master 3 and others 5 and 2 the result is {3, 2}. A room with no master yields at
// most one number, and an empty room none.
std::vector<std::int32_t> RoomVocabulary::MatchPlayers(const Rooms::Room& room)
{
    std::vector<std::int32_t> match;
    const Rooms::Player* earliest = nullptr;
    for (const Rooms::Player& player : room.players) {
        // The master goes to the front wherever it stands in the list; the other player is
        // appended only after the loop, once the lowest number is known.
        if (player.isMaster)
            match.insert(match.begin(), player.number);
        else if (!earliest || player.number < earliest->number)
            earliest = &player;
    }
    if (earliest)
        match.push_back(earliest->number);
    return match;
}

bool RoomVocabulary::InMatch(const Rooms::Room& room, std::int32_t number)
{
    const std::vector<std::int32_t> match = MatchPlayers(room);
    return std::find(match.begin(), match.end(), number) != match.end();
}

// False for both roles when the number is not in the room or belongs to a player outside the
// match, so a false answer for fire does not mean the player has water.
bool RoomVocabulary::PlayerPlays(const Rooms::Room& room, std::int32_t number, bool fire)
{
    const Rooms::Player* player = room.FindPlayer(number);
    return player && InMatch(room, number) && PlaysFire(*player, room.properties) == fire;
}

bool RoomVocabulary::LocalPlaysFire(const Rooms::RoomClient& client)
{
    const Rooms::Room* room = client.CurrentRoom();
    // Outside a room the answer is false as well, so a caller that must tell this from playing
    // water has to check for a room itself.
    if (!room)
        return false;
    return PlaysFire(client.IsMasterClient(), MasterIsFire(room->properties));
}

// Inverting the flag lets the remaining player keep their role when they become master: if the old
// master played fire (true), the new one played water, and false says just that. A missing or
// non-boolean flag becomes true. Only the changed property is returned, not the whole set.
Properties RoomVocabulary::MasterSwitchFlip(const Properties& properties)
{
    auto it = properties.find(RoomKeys::MasterIsFire);
    const bool present = it != properties.end() && it->second.IsBool();
    return {{RoomKeys::MasterIsFire, Value(present ? !*it->second.AsBool() : true)}};
}

const char* RoomVocabulary::ItemsKey(bool fire) { return fire ? RoomKeys::FireItems : RoomKeys::WaterItems; }

const char* RoomVocabulary::LivesKey(bool fire) { return fire ? RoomKeys::FireLives : RoomKeys::WaterLives; }

// Both bounds are inclusive. A refused value is logged and returned as empty, never clamped, so
// the caller decides what to use instead.
std::optional<int> RoomVocabulary::ReadChecked(const Properties& properties, const char* key, int min, int max)
{
    auto it = properties.find(key);
    if (it == properties.end()) {
        Engine::Log::Warning(std::string("RoomVocabulary: room property \"") + key + "\" is missing");
        return std::nullopt;
    }
    const auto value = it->second.AsInt();
    // The empty check must come first, since a value of another kind has no integer to compare.
    if (!value || *value < min || *value > max) {
        Engine::Log::Warning(std::string("RoomVocabulary: room property \"") + key + "\" = " + it->second.ToString() +
                             " refused; expected an integer in " + std::to_string(min) + ".." + std::to_string(max));
        return std::nullopt;
    }
    return *value;
}

std::optional<int> RoomVocabulary::ReadLevel(const Properties& properties)
{
    // Levels count from 0, so the highest accepted index is one below LevelCount.
    return ReadChecked(properties, RoomKeys::Level, 0, LevelCount - 1);
}

std::optional<int> RoomVocabulary::ReadLives(const Properties& properties, bool fire)
{
    // Zero lives is accepted as a valid reading.
    return ReadChecked(properties, LivesKey(fire), 0, MaxStartLives);
}

std::optional<int> RoomVocabulary::ReadItems(const Properties& properties, bool fire)
{
    return ReadChecked(properties, ItemsKey(fire), 0, MaxItems);
}

// Reads only the boolean mark, never the password. A listing without the mark, or with one of
// another kind, counts as unlocked.
bool RoomVocabulary::HasLock(const Rooms::RoomInfo& room)
{
    auto it = room.properties.find(RoomKeys::HasPassword);
    return it != room.properties.end() && it->second.AsBool().value_or(false);
}

} // namespace Brenso::Game::Manager
