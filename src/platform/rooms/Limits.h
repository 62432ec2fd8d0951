// Size caps shared by the client and the server. The server enforces them on every message; the
// client refuses to send what the server would drop, so a caller learns of it at once.
#pragma once

#include <cstddef>

namespace Brenso::Rooms::Limits {

inline constexpr std::size_t MaxTextLength = 256; // property texts, call arguments, names
inline constexpr std::size_t MaxNickNameLength = 32;
inline constexpr std::size_t MaxKeyLength = 32; // property keys
inline constexpr std::size_t MaxPropertiesPerRoom = 32;
inline constexpr std::size_t MaxLobbyKeys = 16;
inline constexpr std::size_t MaxCallNameLength = 64;
inline constexpr std::size_t MaxCallArguments = 8;
inline constexpr std::size_t MaxEventBytes = 8192;
inline constexpr std::size_t MaxPlayersPerRoom = 16;
inline constexpr std::size_t MaxRoomsPerLobby = 2000;
inline constexpr std::size_t MaxRegions = 16;
inline constexpr std::size_t MaxMessageBytes = 64 * 1024; // anything larger is dropped unread

// Per connection: a token bucket of messages. Lockstep traffic is about 30 to 60 a second.
inline constexpr double MessagesPerSecond = 200.0;
inline constexpr double MessageBurst = 400.0;

} // namespace Brenso::Rooms::Limits
