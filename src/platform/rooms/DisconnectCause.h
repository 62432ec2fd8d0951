// Why a connection could not be made or was lost, with the codes and names the screens show.
#pragma once

#include <cstdint>
#include <optional>

namespace Brenso::Rooms {

enum class DisconnectCause : std::int32_t {
    None = 0,
    SecurityExceptionOnConnect = 1022,
    ExceptionOnConnect = 1023,
    Exception = 1026,
    InternalReceiveException = 1039,
    DisconnectByClientTimeout = 1040,
    DisconnectByServerTimeout = 1041,
    DisconnectByServerUserLimit = 1042,
    DisconnectByServerLogic = 1043,
    AuthenticationTicketExpired = 32753,
    InvalidRegion = 32756,
    MaxCcuReached = 32757,
    InvalidAuthentication = 32767,
};

// The cause's name exactly as notices show it ("ExceptionOnConnect", ...).
const char* CauseName(DisconnectCause cause);
std::int32_t CauseCode(DisconnectCause cause);
// A code received from the server; unknown codes become DisconnectByServerLogic.
DisconnectCause CauseFromCode(std::uint32_t code);

} // namespace Brenso::Rooms
