// Initialises the ENet library once per process, before the first host is made.
#pragma once

namespace Brenso::Rooms {

// Safe to call from any thread, any number of times; the library is released at exit.
bool EnsureEnetInitialized();

} // namespace Brenso::Rooms
