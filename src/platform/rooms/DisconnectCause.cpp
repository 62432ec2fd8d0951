// Names and codes of disconnect causes.
#include "platform/rooms/DisconnectCause.h"

namespace Brenso::Rooms {

// Converts disconnect causes to names and numbers, and numbers back to causes. The enum values are
// themselves the codes, so one direction is a cast, while the other checks the number against the
// known causes first. A new cause needs a case in both switches, or its name falls back to
// "Exception" and its received code to DisconnectByServerLogic.
const char* CauseName(DisconnectCause cause)
{
    switch (cause) {
    case DisconnectCause::None:
        return "None";
    case DisconnectCause::SecurityExceptionOnConnect:
        return "SecurityExceptionOnConnect";
    case DisconnectCause::ExceptionOnConnect:
        return "ExceptionOnConnect";
    case DisconnectCause::Exception:
        return "Exception";
    case DisconnectCause::InternalReceiveException:
        return "InternalReceiveException";
    case DisconnectCause::DisconnectByClientTimeout:
        return "DisconnectByClientTimeout";
    case DisconnectCause::DisconnectByServerTimeout:
        return "DisconnectByServerTimeout";
    case DisconnectCause::DisconnectByServerUserLimit:
        return "DisconnectByServerUserLimit";
    case DisconnectCause::DisconnectByServerLogic:
        return "DisconnectByServerLogic";
    case DisconnectCause::AuthenticationTicketExpired:
        return "AuthenticationTicketExpired";
    case DisconnectCause::InvalidRegion:
        return "InvalidRegion";
    case DisconnectCause::MaxCcuReached:
        return "MaxCcuReached";
    case DisconnectCause::InvalidAuthentication:
        return "InvalidAuthentication";
    }
    return "Exception";
}

std::int32_t CauseCode(DisconnectCause cause) { return static_cast<std::int32_t>(cause); }

DisconnectCause CauseFromCode(std::uint32_t code)
{
    // The enum has a fixed 32-bit underlying type, so casting an unlisted code is well defined; it
    // just matches no case below.
    const auto cause = static_cast<DisconnectCause>(code);
    switch (cause) {
    case DisconnectCause::SecurityExceptionOnConnect:
    case DisconnectCause::ExceptionOnConnect:
    case DisconnectCause::Exception:
    case DisconnectCause::InternalReceiveException:
    case DisconnectCause::DisconnectByClientTimeout:
    case DisconnectCause::DisconnectByServerTimeout:
    case DisconnectCause::DisconnectByServerUserLimit:
    case DisconnectCause::DisconnectByServerLogic:
    case DisconnectCause::AuthenticationTicketExpired:
    case DisconnectCause::InvalidRegion:
    case DisconnectCause::MaxCcuReached:
    case DisconnectCause::InvalidAuthentication:
        return cause;
    // Code 0 is turned into DisconnectByServerLogic like an unknown one, so the result is never
    // None: 1042 gives DisconnectByServerUserLimit, 0 and 7 give DisconnectByServerLogic.
    case DisconnectCause::None:
        break;
    }
    return DisconnectCause::DisconnectByServerLogic;
}

} // namespace Brenso::Rooms
