// ObjectPlacer: puts the switches and the driven platforms of the level object file into the
// simulation: world point from the element's cell, template variant by colour, the piece's fields,
// its links to the switches by id, its set-up hook, and its entry in the level's lists. One placer
// serves one run of the level's object placement; it loads its templates when it is made.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/fixed/FixedNumber.h"
#include "platform/json/JsonValue.h"

namespace Brenso::Game::Model {
class Button;
class BaseObject;
}

namespace Brenso::Game::Level {

class LevelBase;
class LevelFileSource;

class ObjectPlacer {
public:
    ObjectPlacer(LevelBase& level, const LevelFileSource& source);

    // One element of "button": placed and appended to the level's buttons; an unknown type is
    // skipped (null). A broken element throws the reader's error and places nothing more.
    Model::Button* PlaceSwitch(const Json::JsonValue& element);
    // One element of "object" when it is a driven platform (appended to listOfObj); false for any
    // other type, which is left to the caller.
    bool PlacePlatform(const Json::JsonValue& element);

    // Every fixture of the piece's body gets the friction (the body is looked up when unset).
    static void SetFriction(Model::BaseObject& piece, FixedNumber friction);

private:
    struct Cell {
        FixedNumber c, r;
    };
    Cell ReadCell(const Json::JsonValue& element) const;
    // The template "<base>0<color>" (+ suffix) for the element's "color", failing on 1..6 misses.
    const Engine::Template& ColorTemplate(const Json::JsonValue& element, const std::string& base,
                                          const std::string& suffix) const;
    Engine::Ref<Engine::GameObject> Ground() const;

    Model::Button* PlaceLever(const Json::JsonValue& element);
    Model::Button* PlacePusher(const Json::JsonValue& element);
    Model::Button* PlaceLightPusher(const Json::JsonValue& element);
    Model::Button* PlaceFixedMirror(const Json::JsonValue& element);
    void PlaceSlidingPlatform(const Json::JsonValue& element);
    void PlaceAutoPlatform(const Json::JsonValue& element);

    LevelBase& level_;
    std::map<std::string, std::shared_ptr<const Engine::Template>> templates_;
};

} // namespace Brenso::Game::Level
