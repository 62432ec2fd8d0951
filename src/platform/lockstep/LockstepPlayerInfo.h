// A player of a match: the number the room service gave it and its nick name.
#pragma once

#include <string>

namespace Brenso::Lockstep {

struct LockstepPlayerInfo {
    int id = 0;
    std::string name;

    friend bool operator==(const LockstepPlayerInfo& a, const LockstepPlayerInfo& b) { return a.id == b.id; }
};

} // namespace Brenso::Lockstep
