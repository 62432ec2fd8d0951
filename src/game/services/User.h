// The player's cloud user record in memory, and its form in the database under
// "users101"/<userId>. Every write replaces the whole record, so a writer fills every field.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/cloud/DataSnapshot.h"

namespace Brenso::Game::Manager {

class User {
public:
    std::string userId;
    std::int32_t breakingLevelId = 0; // 0-based highest unlocked level
    std::int32_t gold = 0;
    std::int32_t skipNumber = 0;

    // Every field empty or 0; the readers fill it.
    User() = default;
    // A new player: level 0, 100 gold, no skips.
    explicit User(std::string userId) : userId(std::move(userId)), breakingLevelId(0), gold(100), skipNumber(0) {}

    // The record's children "breakingLevelId", "skipNumber", "userId", "gold" and "timestamp"
    // (the database's server-time placeholder).
    nlohmann::json ToRecord() const;
    // A user with `userId` and the record's progress, gold and skips read as 32-bit integers (an
    // absent child reads 0). The record's own "userId" and "timestamp" are not used.
    static User FromRecord(std::string userId, const Cloud::DataSnapshot& record);
};

} // namespace Brenso::Game::Manager
