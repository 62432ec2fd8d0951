// TileInfo: one entry of the tile set ("Text/tileset"): the tile id, its drawn template, whether it
// is ground or river and its collision polygon in cell units (y downward from the cell's top-left).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <clipper.hpp>

namespace Brenso::Engine {
class Template;
}

namespace Brenso::Game::Model {

struct TileInfo {
    int id = 0;
    std::shared_ptr<const Engine::Template> tileTemplate;
    bool openPath = false;
    bool closePath = false;                 // on a river tile: the leftmost cell that closes a run
    std::string type;                       // "ground", "river" or anything else (drawn only)
    std::optional<ClipperLib::Path> points; // absent when the file writes null

    bool IsGround() const { return type == "ground"; }
    bool IsRiver() const { return type == "river"; }
};

} // namespace Brenso::Game::Model
