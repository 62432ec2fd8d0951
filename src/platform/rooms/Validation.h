// Checks of outgoing and incoming content against the caps of Limits.h, shared by the client
// (which refuses at once) and the server (which drops and counts the offence).
#pragma once

#include <string>
#include <vector>

#include "platform/rooms/Value.h"

namespace Brenso::Rooms {

// Each returns an empty text when the content is acceptable, else the reason.
std::string CheckProperties(const Properties& properties);
std::string CheckCallArguments(const std::string& name, const std::vector<Value>& arguments);
std::string CheckEventSize(std::size_t size);

} // namespace Brenso::Rooms
