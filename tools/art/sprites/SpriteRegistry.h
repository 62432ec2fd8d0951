// Name -> drawing function table of the sprite generator. Each sprite is one function named like
// the sprite; BRENSO_ART_SPRITE(Name) defines it and registers it under "Name".
// Adding a sprite: write BRENSO_ART_SPRITE(Name) { ... } in the sprites/*.cpp file of its kind
// and list {"name": "Name", "size": [w, h]} under its collection in assets/art/collections.json.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>

namespace Brenso::Art {

// Draws one sprite into a cleared canvas of `width` x `height` pixels, y growing downward.
using SpriteDrawing = void (*)(cairo_t* cr, double width, double height);

class SpriteRegistry {
public:
    static SpriteRegistry& Instance();

    void Add(const std::string& name, SpriteDrawing drawing);
    // Returns nullptr for a name nobody registered.
    SpriteDrawing Find(const std::string& name) const;

private:
    std::map<std::string, SpriteDrawing> drawings_;
};

struct SpriteRegistration {
    SpriteRegistration(const char* name, SpriteDrawing drawing) { SpriteRegistry::Instance().Add(name, drawing); }
};

} // namespace Brenso::Art

#define BRENSO_ART_SPRITE(Name)                                                                                        \
    static void Name(cairo_t* cr, double width, double height);                                                        \
    static const ::Brenso::Art::SpriteRegistration Name##Registration{#Name, &Name};                                   \
    static void Name([[maybe_unused]] cairo_t* cr, [[maybe_unused]] double width, [[maybe_unused]] double height)
