// Event codes of the lockstep messages and the bytes of the simulation-control message.
#pragma once

#include <cstdint>

namespace Brenso::Lockstep {

namespace EventCode {
inline constexpr uint8_t ActionCode = 195;
inline constexpr uint8_t Start = 196;
inline constexpr uint8_t SimulationControl = 197;
inline constexpr uint8_t Checksum = 198;
inline constexpr uint8_t Input = 199;
} // namespace EventCode

inline constexpr uint8_t SIMULATION_EVENT_PAUSE = 0;
inline constexpr uint8_t SIMULATION_EVENT_RUN = 1;
inline constexpr uint8_t SIMULATION_EVENT_END = 3;

} // namespace Brenso::Lockstep
