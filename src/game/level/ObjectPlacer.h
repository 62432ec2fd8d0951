// ObjectPlacer: puts the switches, the driven platforms and the light pieces of the level object
// file into the simulation: world point from the element's cell, template variant by colour, the
// piece's fields, its links to the switches by id, its set-up hook, and its entry in the level's
// lists. One placer serves one run of the level's object placement; it loads its templates when it
// is made.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/fixed/FixedNumber.h"
#include "platform/fixed/FixedQuaternion.h"
#include "platform/fixed/FixedVector2.h"
#include "platform/json/JsonValue.h"

namespace Brenso::Game::Model {
class Button;
class BaseObject;
class PhysicsJointComponent;
} // namespace Brenso::Game::Model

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
    // One element of "object" when it is a light emitter or a rotating, sliding or moving mirror
    // (appended to listOfObj); false for any other type.
    bool PlaceLightPiece(const Json::JsonValue& element);
    // One element of "object" when it is a fan, tilted bar, box, hammer, cloud, hanging platform or
    // pulley (appended to listOfObj); false for any other type.
    bool PlaceHangingPiece(const Json::JsonValue& element);

    // Every fixture of the piece's body gets the friction (the body is looked up when unset).
    static void SetFriction(Model::BaseObject& piece, FixedNumber friction);

private:
    // The level's frame around one element's cell: the lower-left corner (L, B), one cell's width
    // and height (W, H), the cell's column c and its row r counted from the bottom.
    struct CellFrame {
        FixedNumber L, B, W, H, c, r;
        // (L + x·W, B + y·H) for x and y in cells; the caller forms x and y, so every kind keeps the
        // grouping of its own formula (the results differ in the last bits otherwise).
        FixedVector2 Point(FixedNumber x, FixedNumber y) const { return {L + x * W, B + y * H}; }
    };
    // "offset": [dx, dy] in cells.
    struct Offset {
        FixedNumber dx, dy;
    };
    // Reads "position".
    CellFrame ReadCell(const Json::JsonValue& element) const;
    static Offset ReadOffset(const Json::JsonValue& element);
    // The variant of the type's colour family for the element's "color", failing on 1..6 misses.
    const Engine::Template& ColorTemplate(const Json::JsonValue& element, std::string_view type) const;
    // A template loaded for this run; fails the element when no resource answered its path.
    const Engine::Template& LoadedTemplate(const Json::JsonValue& element, const std::string& path) const;
    // The piece in the simulation at (x, y, 0) with its bodies added; fails the element when the
    // template cannot be built.
    static Engine::GameObject& Instantiate(const Json::JsonValue& element, const Engine::Template& source,
                                           FixedVector2 point, FixedQuaternion rotation, const std::string& piece);
    // The component the placement needs; fails the element when the template lacks it.
    template <class T> static T& Require(T* found, const Json::JsonValue& element, const std::string& problem)
    {
        if (!found)
            element.Fail(problem);
        return *found;
    }
    // The piece's joint gets the level's ground body as its first body.
    void HingeToGround(Model::PhysicsJointComponent* joint, const Json::JsonValue& element,
                       const std::string& piece) const;
    Engine::Ref<Engine::GameObject> Ground() const;

    Model::Button* PlaceLever(const Json::JsonValue& element);
    Model::Button* PlacePusher(const Json::JsonValue& element);
    Model::Button* PlaceLightPusher(const Json::JsonValue& element);
    Model::Button* PlaceFixedMirror(const Json::JsonValue& element);
    void PlaceSlidingPlatform(const Json::JsonValue& element);
    void PlaceAutoPlatform(const Json::JsonValue& element);
    void PlaceRotatingMirror(const Json::JsonValue& element);
    void PlaceBeamer(const Json::JsonValue& element);
    void PlaceMirrorSlider(const Json::JsonValue& element);
    void PlaceMovingMirror(const Json::JsonValue& element);

    Model::BaseObject& PlaceWindMaker(const Json::JsonValue& element);
    Model::BaseObject& PlaceRoman(const Json::JsonValue& element);
    Model::BaseObject& PlaceMovingBox(const Json::JsonValue& element);
    Model::BaseObject& PlaceHammer(const Json::JsonValue& element);
    Model::BaseObject& PlaceCloud(const Json::JsonValue& element);
    Model::BaseObject& PlaceHangingPlatform(const Json::JsonValue& element);
    Model::BaseObject& PlacePulley(const Json::JsonValue& element);

    LevelBase& level_;
    std::map<std::string, std::shared_ptr<const Engine::Template>> templates_;
};

} // namespace Brenso::Game::Level
