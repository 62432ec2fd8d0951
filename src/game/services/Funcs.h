// Operations on the player's cloud user record ("users101"/<userId>): the whole-record write, the
// one-shot read whose result reaches a callback on the main thread, a delay routine and the
// network-time query. A user id enters a record path only when it is 32 lower-case hex digits.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/services/User.h"
#include "platform/cloud/DataSnapshot.h"
#include "platform/engine/Routine.h"

namespace Brenso::Game::Manager {

class Funcs {
public:
    static constexpr const char* UsersPath = "users101";

    using ReadCallback = std::function<void(const Cloud::DataSnapshot&)>;
    // Called on the main thread once the write is stored (true) or has failed (false).
    using WriteCompletion = std::function<void(bool stored)>;

    // Replaces the record of user.userId with all five children. Logs "write finish" when the
    // database reports the write stored, or the failure when it does not.
    static void writeNewUser(const User& user, WriteCompletion completion = {});

    // A routine for the caller's own component: reads the record once and calls callBack on the
    // main thread with the snapshot (empty value: no record) -- only after a successful read. A
    // failed or cancelled read never calls back; stopping the routine (its host destroyed or
    // deactivated) means no callback ever, however late the read completes.
    static Engine::Routine GetGoldFromBackend(std::string userId, ReadCallback callBack);

    // A routine that waits `time` seconds of frame time, then calls action when set.
    static Engine::Routine waitTime(float time, std::function<void()> action);

    // One blocking query to the time server of the stored settings; throws on every failure.
    static std::chrono::system_clock::time_point GetNetworkTime();

    // The low 32 bits of x with their four bytes in reverse order.
    static std::uint32_t SwapEndianness(std::uint64_t x);

    static bool IsValidUserId(std::string_view userId);
};

} // namespace Brenso::Game::Manager
