// One-time ENet initialisation.
#include "platform/rooms/EnetLibrary.h"

#include <cstdlib>

#include <enet/enet.h>

namespace Brenso::Rooms {

// Runs ENet's initialisation in a static's initialiser, so concurrent first callers wait for one
// attempt, whose result stays, failure included.
bool EnsureEnetInitialized()
{
    static const bool ok = [] {
        if (enet_initialize() != 0)
            return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return ok;
}

} // namespace Brenso::Rooms
