// The role rule, the master-switch flip, the room options and the checked reads of peer values.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomVocabulary.h"

namespace Brenso::Game::Manager {
namespace {

using Rooms::Properties;
using Rooms::Value;

// Checks the static rules of RoomVocabulary on hand-built rooms and property maps, with no match
// running. MasterIsFire reads "pl", PlaysFire turns that into a character for the master or the
// other device, and MasterSwitchFlip writes the opposite "pl" for a new master. MatchPlayers,
// InMatch and PlayerPlays decide who takes part at all. MakeRoomOptions and SinglePlayOptions
// write room properties, and the Read methods take such values back only when kind and range fit.
// The tests share no state and can run in any order.
TEST(RoomVocabulary, RoleRuleAndMasterSwitchKeepEachDeviceItsCharacter)
{
    struct Case {
        const char* what;
        Properties properties;
        bool masterPlaysFire;
        Value flippedTo;
    };
    // Only a boolean true gives the master the fire character; a missing "pl" or the number 1
    // counts as false.
    const std::vector<Case> cases = {
        {"pl true", {{"pl", Value(true)}}, true, Value(false)},
        {"pl false", {{"pl", Value(false)}}, false, Value(true)},
        {"pl absent", {}, false, Value(true)},
        {"pl of the wrong kind", {{"pl", Value(1)}}, false, Value(true)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoomVocabulary::PlaysFire(true, RoomVocabulary::MasterIsFire(c.properties)), c.masterPlaysFire)
            << c.what;
        EXPECT_EQ(RoomVocabulary::PlaysFire(false, RoomVocabulary::MasterIsFire(c.properties)), !c.masterPlaysFire)
            << c.what;
        // The other device becomes master and flips "pl": it keeps the character it had.
        const bool otherPlayedFire = !c.masterPlaysFire;
        // With "pl" true the other device plays water. The flip gives "pl" false, so as the new
        // master it still reads water. The whole map is compared, so a flip that wrote a second
        // key would fail.
        const Properties flip = RoomVocabulary::MasterSwitchFlip(c.properties);
        EXPECT_EQ(flip, (Properties{{"pl", c.flippedTo}})) << c.what;
        EXPECT_EQ(RoomVocabulary::PlaysFire(true, RoomVocabulary::MasterIsFire(flip)), otherPlayedFire) << c.what;
    }
}

TEST(RoomVocabulary, AMatchIsTheMasterAndTheEarliestOtherPlayerAndOnlyTheyPlayACharacter)
{
    auto room = [](std::vector<std::int32_t> numbers, std::int32_t master) {
        Rooms::Room r;
        // The master flag is derived from the same number as masterNumber, so the two can't
        // disagree.
        for (std::int32_t n : numbers)
            r.players.push_back({n, "p" + std::to_string(n), n == master, false});
        r.masterNumber = master;
        return r;
    };
    struct Case {
        const char* what;
        Rooms::Room room;
        // Order counts: the master comes first, then the earliest other player, so 1, 2, 3 under
        // master 3 gives 3, 1.
        std::vector<std::int32_t> match;
    };
    const std::vector<Case> cases = {
        {"alone", room({1}, 1), {1}},
        {"two", room({1, 2}, 1), {1, 2}},
        {"three: the latest joiner is left out", room({1, 2, 3}, 1), {1, 2}},
        {"three with a later master", room({1, 2, 3}, 3), {3, 1}},
        {"the first master left", room({2, 3, 4}, 2), {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RoomVocabulary::MatchPlayers(c.room), c.match);
        for (const Rooms::Player& player : c.room.players) {
            const bool inMatch = std::find(c.match.begin(), c.match.end(), player.number) != c.match.end();
            EXPECT_EQ(RoomVocabulary::InMatch(c.room, player.number), inMatch) << player.number;
            // The role rule gives a character only inside the match.
            const bool plays = RoomVocabulary::PlayerPlays(c.room, player.number, true) ||
                               RoomVocabulary::PlayerPlays(c.room, player.number, false);
            // Either character counts, since these rooms hold no "pl" and the question is who
            // plays, not as whom.
            EXPECT_EQ(plays, inMatch) << player.number;
        }
    }
}

TEST(RoomVocabulary, MakeRoomOptionsCarryThePasswordOnlyWhenOneWasTyped)
{
    const auto open = RoomVocabulary::MakeRoomOptions("Ann's room", "", 4, false);
    // The 4 passed in is not the seat count; the room still takes two players.
    EXPECT_EQ(open.maxPlayers, 2);
    EXPECT_EQ(open.customProperties.at("isp"), Value(false));
    // The key must exist even without a password, since at() throws on a missing one; only its
    // value is none.
    EXPECT_TRUE(open.customProperties.at("pwd").IsNone());
    EXPECT_EQ(open.customProperties.at("pl"), Value(false));
    EXPECT_EQ(open.customProperties.at("fi"), Value(0));
    const auto locked = RoomVocabulary::MakeRoomOptions("Ann's room", "Secret", 4, true);
    EXPECT_EQ(locked.customProperties.at("isp"), Value(true));
    EXPECT_EQ(locked.customProperties.at("pwd"), Value("Secret"));
    EXPECT_EQ(locked.lobbyKeys, (std::vector<std::string>{"isp", "pwd", "n", "l", "pl", "rh", "bh"}));

    const auto single = RoomVocabulary::SinglePlayOptions(7);
    // Compared as a whole map, so single play carries neither "isp" nor "pwd".
    EXPECT_EQ(single.customProperties, (Properties{{"l", Value(7)},
                                                   {"pl", Value(true)},
                                                   {"rh", Value(1)},
                                                   {"bh", Value(1)},
                                                   {"fi", Value(0)},
                                                   {"wi", Value(0)}}));
    // The item counts are room properties but stay out of the lobby keys. The locked room is not
    // repeated here because its full list is checked above.
    for (const auto* options : {&open, &single}) {
        for (const auto& key : options->lobbyKeys) {
            EXPECT_NE(key, RoomKeys::FireItems);
            EXPECT_NE(key, RoomKeys::WaterItems);
        }
    }
}

TEST(RoomVocabulary, ValuesFromPeersAreCheckedBeforeUse)
{
    struct Case {
        Value value;
        // An empty optional means the value was refused. The upper bounds differ: 3 is a valid
        // level and life count but too many items, 19 is only a level, and 20 is none of them.
        std::optional<int> level, lives, items;
    };
    const std::vector<Case> cases = {
        {Value(0), 0, 0, 0},
        {Value(2), 2, 2, 2},
        {Value(3), 3, 3, std::nullopt},
        {Value(19), 19, std::nullopt, std::nullopt},
        {Value(20), std::nullopt, std::nullopt, std::nullopt},
        {Value(-1), std::nullopt, std::nullopt, std::nullopt},
        {Value("3"), std::nullopt, std::nullopt, std::nullopt},
        {Value(true), std::nullopt, std::nullopt, std::nullopt},
        {Value(), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // The same value goes under all five keys, so each reader meets it whichever key its flag
        // selects. A string "3" or a true is refused, not converted.
        const Properties properties = {
            {"l", c.value}, {"rh", c.value}, {"bh", c.value}, {"fi", c.value}, {"wi", c.value}};
        EXPECT_EQ(RoomVocabulary::ReadLevel(properties), c.level) << c.value.ToString();
        EXPECT_EQ(RoomVocabulary::ReadLives(properties, true), c.lives) << c.value.ToString();
        EXPECT_EQ(RoomVocabulary::ReadLives(properties, false), c.lives) << c.value.ToString();
        EXPECT_EQ(RoomVocabulary::ReadItems(properties, true), c.items) << c.value.ToString();
        EXPECT_EQ(RoomVocabulary::ReadItems(properties, false), c.items) << c.value.ToString();
    }
    EXPECT_EQ(RoomVocabulary::ReadLevel({}), std::nullopt);
}

TEST(RoomVocabulary, TheLockMarkComesFromIsp)
{
    // Only "isp" differs between the three rooms, so nothing else can change the answer; without
    // it the room counts as unlocked.
    EXPECT_TRUE(RoomVocabulary::HasLock(Rooms::RoomInfo{"r", 1, 2, true, {{"isp", Value(true)}}}));
    EXPECT_FALSE(RoomVocabulary::HasLock(Rooms::RoomInfo{"r", 1, 2, true, {{"isp", Value(false)}}}));
    EXPECT_FALSE(RoomVocabulary::HasLock(Rooms::RoomInfo{"r", 1, 2, true, {}}));
}

} // namespace
} // namespace Brenso::Game::Manager
