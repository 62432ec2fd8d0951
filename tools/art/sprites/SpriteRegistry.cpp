// Sprite drawing table.
#include "SpriteRegistry.h"

#include <stdexcept>

namespace Brenso::Art {

// Keeps the one table of drawing functions, created on the first call so that static registrations
// can fill it whatever order the source files are initialised in.
SpriteRegistry& SpriteRegistry::Instance()
{
    static SpriteRegistry registry;
    return registry;
}

void SpriteRegistry::Add(const std::string& name, SpriteDrawing drawing)
{
    // emplace leaves an existing entry alone and reports it, so a repeated name throws instead of
    // replacing a drawing.
    if (!drawings_.emplace(name, drawing).second) {
        throw std::logic_error("sprite drawn twice: " + name);
    }
}

SpriteDrawing SpriteRegistry::Find(const std::string& name) const
{
    auto found = drawings_.find(name);
    return found == drawings_.end() ? nullptr : found->second;
}

} // namespace Brenso::Art
