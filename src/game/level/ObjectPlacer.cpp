/*
 * Builds the pieces described by a level's JSON elements and hooks them into the level. The
 * constructor loads the templates; after that four entry points look at an element's "type" and
 * either place the piece or report that it is not theirs. A placing method reads the cell, works
 * out a point and a turn, instantiates a template and fills in the component before starting it.
 * Switches go into level_.buttons, the other pieces into level_.listOfObj. The level's frame and
 * ground body must be set first, and switches must be placed before pieces that refer to them by
 * id.
 */
#include "game/level/ObjectPlacer.h"

#include <string_view>

#include "game/level/ColorFamily.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelFileSource.h"
#include "game/level/LevelFiles.h"
#include "game/level/LockstepManager.h"
#include "game/model/AutoPlatform.h"
#include "game/model/Cloud.h"
#include "game/model/Hammer.h"
#include "game/model/HangingPlatform.h"
#include "game/model/Lever.h"
#include "game/model/LightBeamer.h"
#include "game/model/LightPusher.h"
#include "game/model/MirrorInfinite.h"
#include "game/model/MovingBox.h"
#include "game/model/MirrorMoving.h"
#include "game/model/MirrorSlider.h"
#include "game/model/Platform.h"
#include "game/model/Pulley.h"
#include "game/model/Pusher.h"
#include "game/model/Roman.h"
#include "game/model/WindMaker.h"
#include "game/model/RotMirror.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsPrismaticJointComponent.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Fixture.h"

namespace Brenso::Game::Level {

namespace {

using Model::Direction;

// These paths are both the argument of LoadTemplate and the keys of templates_, so loading and
// lookup must use the same constant.
constexpr const char* AutoPlatformTemplate = "Prefab/AutoPlatform";
constexpr const char* MovingMirrorTemplate = "Prefab/MovingMirror";
constexpr const char* RomanTemplate = "Prefab/Roman_New";
constexpr const char* MovingBoxTemplate = "Prefab/MovingBox2";
constexpr const char* HammerTemplate = "Prefab/Hammer";
constexpr const char* CloudTemplate = "Prefab/Cloud";
constexpr const char* HangingPlatformTemplate = "Prefab/HangingPlatform_New";
constexpr const char* PulleyTemplate = "Prefab/Pulley";
// The constructor loads this list, the two paths above that are not in it, and the colour
// variants. A new hanging piece without colours needs its path here, or LoadedTemplate reports it
// as missing when the first one is placed.
constexpr const char* HangingPieceTemplates[] = {RomanTemplate, MovingBoxTemplate,       HammerTemplate,
                                                 CloudTemplate, HangingPlatformTemplate, PulleyTemplate};

// How a piece of one kind is turned (degrees about the screen axis) and which way it keeps for a
// "direction" word; a word the kind does not list gives the kind's fallback.
struct Facing {
    std::string_view word;
    int angle;
    Direction direction;
};
// Angle 0 with Direction::Left. For a fixed mirror this equals the "left" row; a light receiver is
// turned as for "top" and a beamer as for "right", yet both keep Left.
constexpr Facing Unlisted{"", 0, Direction::Left};
// Angle 0 belongs to "top", so the unturned template faces up, and the quarter turns run top,
// left, bottom, right.
constexpr Facing LightReceiverFacings[] = {{"top", 0, Direction::Top},
                                           {"bottom", 180, Direction::Bottom},
                                           {"right", 270, Direction::Right},
                                           {"left", 90, Direction::Left}};
// Neighbouring words are 45 degrees apart here, not 90: the angles run from -45 for "bottom"
// through 0 and 45 to 90 for "right".
constexpr Facing FixedMirrorFacings[] = {{"top", 45, Direction::Top},
                                         {"bottom", -45, Direction::Bottom},
                                         {"right", 90, Direction::Right},
                                         {"left", 0, Direction::Left}};
// The unturned template faces right, so a word turns it a quarter further than a light receiver:
// "top" is 90 here and 0 there.
constexpr Facing BeamerFacings[] = {{"top", 90, Direction::Top},
                                    {"bottom", 270, Direction::Bottom},
                                    {"right", 0, Direction::Right},
                                    {"left", 180, Direction::Left}};
// Pieces that face right unturned and left a quarter turned, whatever else the word says.
constexpr Facing PushedPieceFacings[] = {{"right", 0, Direction::Right}};
constexpr Facing PushedPieceUnlisted{"", 90, Direction::Left};
// The fan faces the way it blows.
constexpr Facing WindMakerFacings[] = {{"right", 270, Direction::Right},
                                       {"left", 90, Direction::Left},
                                       {"top", 0, Direction::Top},
                                       {"bottom", 180, Direction::Bottom}};

// A sliding platform's way for a "direction" word and which number of "limit2" is its travel: the
// travel becomes the lower or the upper limit, the other limit is 0.
struct Travel {
    std::string_view word;
    Direction direction;
    // 0 takes the first number of "limit2", the travel along the row, and 1 the second, the travel
    // up or down.
    std::size_t limitIndex;
    bool travelIsLower;
};
constexpr Travel PlatformTravels[] = {{"bottom", Direction::Bottom, 1, true},
                                      {"top", Direction::Top, 1, false},
                                      {"right", Direction::Right, 0, false},
                                      {"left", Direction::Left, 0, true}};

// The self-driven platform's motion kind; other words keep the template's.
struct Motion {
    std::string_view word;
    Direction direction;
};
constexpr Motion AutoPlatformMotions[] = {
    {"horizontal", Direction::Horizontal}, {"vertical", Direction::Vertical}, {"angular", Direction::Angular}};

// The table's entry for the word, or null.
template <class Entry, std::size_t N> const Entry* Lookup(const Entry (&table)[N], std::string_view word)
{
    // The comparison is exact, so a word in other letter case counts as not listed. The returned
    // pointer leads into a constant table and stays valid.
    for (const Entry& entry : table)
        if (entry.word == word)
            return &entry;
    return nullptr;
}

template <std::size_t N>
Facing FacingOf(const Facing (&table)[N], std::string_view word, const Facing& unlisted = Unlisted)
{
    // Angle and direction come from the same row, which keeps the visible turn and the stored
    // direction in step.
    const Facing* found = Lookup(table, word);
    return found ? *found : unlisted;
}

// The number passes through single precision before it becomes fixed point. Reading it as a double
// could give other low digits and so a slightly different position in the simulation.
FixedNumber Fractional(const Json::JsonValue& value) { return FixedNumber::FromFloat(value.AsFloat()); }

// Works by angle and axis, while EulerOnScreen goes through Euler angles. The two may round
// differently in fixed point, so swapping one for the other can change a piece's rotation
// slightly.
FixedQuaternion AboutScreenAxis(int degrees)
{
    return FixedQuaternion::AngleAxis(FixedNumber::FromInt(degrees),
                                      {FixedNumber::Zero, FixedNumber::Zero, FixedNumber::One});
}

FixedQuaternion EulerOnScreen(FixedNumber degrees)
{
    return FixedQuaternion::Euler(FixedNumber::Zero, FixedNumber::Zero, degrees);
}

FixedQuaternion EulerOnScreen(int degrees) { return EulerOnScreen(FixedNumber::FromInt(degrees)); }

// A fractional key and a cell index added in single precision, converted once.
FixedNumber SinglePrecisionSum(float fraction, FixedNumber cell)
{
    // Adding 7 to 0.3 in float rounds the sum more coarsely than 0.3 alone, so this can differ in
    // the last digits from converting the fraction first and adding in fixed point.
    return FixedNumber::FromFloat(fraction + cell.ToFloat());
}

} // namespace

// Loads the templates up front, so that placing a piece looks them up in templates_ and does not
// go back to the source. A template that fails to load is stored as an empty entry and raises no
// error until an element asks for it.
ObjectPlacer::ObjectPlacer(LevelBase& level, const LevelFileSource& source) : level_(level)
{
    for (const ColorFamily& family : ColorFamily::All())
        for (int color = ColorFamily::FIRST_COLOR; color <= ColorFamily::LAST_COLOR; ++color) {
            // The same VariantPath call builds the key again in ColorTemplate, so both sides agree
            // on it.
            const std::string path = family.VariantPath(color);
            templates_[path] = source.LoadTemplate(path);
        }
    templates_[AutoPlatformTemplate] = source.LoadTemplate(AutoPlatformTemplate);
    templates_[MovingMirrorTemplate] = source.LoadTemplate(MovingMirrorTemplate);
    for (const char* path : HangingPieceTemplates)
        templates_[path] = source.LoadTemplate(path);
}

ObjectPlacer::CellFrame ObjectPlacer::ReadCell(const Json::JsonValue& element) const
{
    const auto [row, col] = LevelFiles::ReadCell(element.At("position"), level_.groundData.row, level_.groundData.col);
    // The file counts rows from the top, world positions from the bottom, so the row is flipped:
    // in a level of 20 rows, row 17 becomes 2. The corner and box sizes come from the level, which
    // must have its frame by now.
    return {
        level_.bottomLeftOfLevel.X, level_.bottomLeftOfLevel.Y, level_.widthBox,
        level_.heightBox,           FixedNumber::FromInt(col),  FixedNumber::FromInt(level_.groundData.row - 1 - row)};
}

// The offset is in cells, x first. The sign of dy is up to the caller: light receivers,
// self-driven platforms, mirror sliders, boxes, hammers and clouds subtract it from the row, while
// fixed mirrors, sliding platforms, fans and pulleys add it. Moving that choice in here would
// shift one of the groups.
ObjectPlacer::Offset ObjectPlacer::ReadOffset(const Json::JsonValue& element)
{
    const Json::JsonValue offset = element.At("offset");
    return {Fractional(offset.At(std::size_t{0})), Fractional(offset.At(std::size_t{1}))};
}

const Engine::Template& ObjectPlacer::ColorTemplate(const Json::JsonValue& element, std::string_view type) const
{
    const int color = element.GetInt("color");
    // Checked before the path is built. Callers fetch the template before they store "color" minus
    // 1 as a TypeColor, so that value lies between 0 and 5 by then.
    if (color < ColorFamily::FIRST_COLOR || color > ColorFamily::LAST_COLOR)
        element.Fail("\"color\" " + std::to_string(color) + " is not 1 to 6");
    // The result of Of is dereferenced without a check, so type must be the name of an existing
    // family; callers pass fixed words, not text from the file.
    return LoadedTemplate(element, ColorFamily::Of(type)->VariantPath(color));
}

const Engine::Template& ObjectPlacer::LoadedTemplate(const Json::JsonValue& element, const std::string& path) const
{
    const auto found = templates_.find(path);
    // Covers both a path that was not loaded by the constructor and one whose loading gave
    // nothing. The line after it relies on Fail not returning.
    if (found == templates_.end() || !found->second)
        element.Fail("template " + path + " is missing");
    return *found->second;
}

Engine::GameObject& ObjectPlacer::Instantiate(const Json::JsonValue& element, const Engine::Template& source,
                                              FixedVector2 point, FixedQuaternion rotation, const std::string& piece)
{
    // Pieces are created at z 0. A null result is reported through Require with the element and
    // the piece's name, so callers can work with a reference.
    Engine::GameObject* object =
        LockstepManager::SyncedInstantiate(source, FixedVector3{point.X, point.Y, FixedNumber::Zero}, rotation, true);
    return Require(object, element, "the " + piece + " template could not be built");
}

// Sets the joint's first side to the ground object, so that the piece is held by the static map.
// The callers do this before Setting, which starts the piece with its joint already connected. A
// template without a joint is reported as an error.
void ObjectPlacer::HingeToGround(Model::PhysicsJointComponent* joint, const Json::JsonValue& element,
                                 const std::string& piece) const
{
    Require(joint, element, "the " + piece + " template has no joint").ComponentA = Ground();
}

Engine::Ref<Engine::GameObject> ObjectPlacer::Ground() const
{
    // Without a ground body, for instance when there is no physics manager, the reference is empty
    // and the joint's first side stays unset.
    return level_.physicsGround ? Engine::MakeRef(&level_.physicsGround->GetGameObject())
                                : Engine::Ref<Engine::GameObject>();
}

void ObjectPlacer::SetFriction(Model::BaseObject& piece, FixedNumber friction)
{
    // The piece may not have found its body component yet, so it is looked up here and kept on the
    // piece. Without a component or a body the friction is quietly ignored.
    if (!piece.physicsBody)
        piece.physicsBody = piece.GetGameObject().GetComponent<Model::PhysicsBodyComponent>();
    if (!piece.physicsBody)
        return;
    if (Physics::Body* body = piece.physicsBody->PhysicsBody())
        for (Physics::Fixture* fixture : body->Fixtures())
            fixture->SetFriction(friction);
}

// ---------------------------------------------------------------------------- switches

Model::Button* ObjectPlacer::PlaceSwitch(const Json::JsonValue& element)
{
    // Stays null when the type is not one of the four switches; nothing is then added to the
    // level, and the caller can try another family of pieces.
    Model::Button* placed = nullptr;
    if (element.GetText("type") == "lever")
        placed = PlaceLever(element);
    else if (element.GetText("type") == "pusher")
        placed = PlacePusher(element);
    else if (element.GetText("type") == "light_pusher")
        placed = PlaceLightPusher(element);
    else if (element.GetText("type") == "mirror_infinite")
        placed = PlaceFixedMirror(element);
    if (placed)
        level_.buttons.push_back(placed);
    return placed;
}

Model::Button* ObjectPlacer::PlaceLever(const Json::JsonValue& element)
{
    const FixedNumber offsizeX = Fractional(element.At("offsizeX"));
    const CellFrame f = ReadCell(element);
    // The two x products are rounded separately in fixed point. Writing it as PlacePusher does,
    // with one product of the sum, could move the lever by a last digit. The 0.5 puts it at half
    // the cell's height.
    const FixedVector2 point{f.L + f.c * f.W + offsizeX * f.W, f.B + f.r * f.H + FixedNumber::FromFloat(0.5f) * f.H};
    const Engine::Template& source = ColorTemplate(element, "lever");
    // A word other than "right" counts as left.
    const Direction direction = element.GetText("direction") == "right" ? Direction::Right : Direction::Left;
    Engine::GameObject& object = Instantiate(element, source, point, FixedQuaternion::Identity(), "lever");
    // Lever is looked for in the children too, while a pressure plate must have its Pusher on the
    // root object.
    Model::Lever& lever =
        Require(object.GetComponentInChildren<Model::Lever>(), element, "the lever template has no Lever");
    HingeToGround(lever.joint.Get(), element, "lever");
    // Direction and id are in place before Setting, which starts the lever from them.
    lever.initDirection = direction;
    lever.idObject = element.GetInt("id");
    lever.Setting();
    return &lever;
}

Model::Button* ObjectPlacer::PlacePusher(const Json::JsonValue& element)
{
    const FixedNumber offsizeX = Fractional(element.At("offsizeX"));
    const CellFrame f = ReadCell(element);
    // The plate sits a fifth of a cell above the cell's lower edge: in flipped row 2 that is 2.2
    // box heights above the bottom of the level.
    const FixedVector2 point{f.L + (f.c + offsizeX) * f.W, f.B + f.r * f.H + FixedNumber::FromFloat(0.2f) * f.H};
    const Engine::Template& source = ColorTemplate(element, "pusher");
    Engine::GameObject& object = Instantiate(element, source, point, FixedQuaternion::Identity(), "pressure plate");
    Model::Pusher& pusher =
        Require(object.GetComponent<Model::Pusher>(), element, "the pressure plate template has no Pusher");
    HingeToGround(pusher.joint.Get(), element, "pressure plate");
    pusher.idObject = element.GetInt("id");
    pusher.Setting();
    return &pusher;
}

Model::Button* ObjectPlacer::PlaceLightPusher(const Json::JsonValue& element)
{
    const Offset offset = ReadOffset(element);
    const CellFrame f = ReadCell(element);
    // dy is subtracted, so a positive value moves the receiver down: flipped row 4 with dy 0.5
    // gives 3.5.
    const FixedVector2 point = f.Point(f.c + offset.dx, f.r - offset.dy);
    const Facing facing = FacingOf(LightReceiverFacings, element.GetText("direction"));
    const Engine::Template& source = ColorTemplate(element, "light_pusher");
    Engine::GameObject& object = Instantiate(element, source, point, EulerOnScreen(facing.angle), "light receiver");
    // The component is added if the template lacks it, so its fields are filled from the element
    // here and not assumed to be in the template.
    auto* receiver = object.GetOrAddComponent<Model::LightPusher>();
    // The file counts colours from 1 and the enum from 0, so colour 3 is stored as value 2.
    receiver->color = static_cast<Model::TypeColor>(element.GetInt("color") - 1);
    receiver->idObject = element.GetInt("id");
    receiver->direction = facing.direction;
    receiver->Setting();
    return receiver;
}

Model::Button* ObjectPlacer::PlaceFixedMirror(const Json::JsonValue& element)
{
    const Offset offset = ReadOffset(element);
    const CellFrame f = ReadCell(element);
    // Here dy is added, so a positive value moves the mirror up, the opposite of the light
    // receiver.
    const FixedVector2 point = f.Point(f.c + offset.dx, f.r + offset.dy);
    const Facing facing = FacingOf(FixedMirrorFacings, element.GetText("direction"));
    const Engine::Template& source = ColorTemplate(element, "mirror_infinite");
    Engine::GameObject& object = Instantiate(element, source, point, EulerOnScreen(facing.angle), "fixed mirror");
    auto* mirror = object.GetOrAddComponent<Model::MirrorInfinite>();
    mirror->color = static_cast<Model::TypeColor>(element.GetInt("color") - 1);
    mirror->isMirror = true;
    mirror->idObject = element.GetInt("id");
    // Only the MirrorInfinite component can be added on the fly; its joint has to be there
    // already, or this stops with an error.
    HingeToGround(mirror->joint.Get(), element, "fixed mirror");
    mirror->direction = facing.direction;
    mirror->Setting();
    return mirror;
}

// ---------------------------------------------------------------------------- driven platforms

bool ObjectPlacer::PlacePlatform(const Json::JsonValue& element)
{
    // The result tells the caller whether the type belonged to this family; false means that
    // nothing was created.
    const std::string& type = element.GetText("type");
    if (type == "platform")
        PlaceSlidingPlatform(element);
    else if (type == "auto_platform")
        PlaceAutoPlatform(element);
    else
        return false;
    return true;
}

void ObjectPlacer::PlaceSlidingPlatform(const Json::JsonValue& element)
{
    const FixedNumber half = FixedNumber::FromFloat(0.5f);
    const Offset offset = ReadOffset(element);
    const int size = element.GetInt("size");
    const CellFrame f = ReadCell(element);
    // The usual place is half a row above the cell's lower edge, shifted by the offset. Two sizes
    // are corrected below.
    FixedVector2 point = f.Point(f.c + offset.dx, (f.r + half) + offset.dy);
    // Size 3 is centred on its cell, and dx is ignored; dy still counts.
    if (size == 3)
        point.X = f.L + (f.c + half) * f.W;
    const int rotation = element.GetInt("rotation");
    // An unturned size 4 moves half a cell right and half a cell down from the usual place. With
    // column 5, flipped row 2, dx 1 and dy 0, it lands at (6.5, 2), a size 3 at (5.5, 2.5) and
    // other sizes at (6, 2.5).
    if (size == 4 && rotation == 0)
        point = f.Point((f.c + half) + offset.dx, f.r + offset.dy);

    const Engine::Template& source = ColorTemplate(element, "platform");
    Engine::GameObject& object = Instantiate(element, source, point, AboutScreenAxis(rotation), "platform");
    Engine::Transform& transform = object.GetTransform();
    // The length comes from the colour template, while the thickness is set to the same value for
    // every sliding platform.
    transform.SetLocalScale({transform.LocalScale().x, 0.34f, 0.0f});
    Model::Platform& platform =
        Require(object.GetComponent<Model::Platform>(), element, "the platform template has no Platform");
    HingeToGround(platform.joint.Get(), element, "platform");
    // Without the key the template's own speed stays.
    if (LevelBase::JsonDataContainsKey(element, "speed"))
        platform.speed = element.GetInt("speed");

    // A word outside the table leaves the id and limits as the template has them, and Setting is
    // not called.
    if (const Travel* travel = Lookup(PlatformTravels, element.GetText("direction"))) {
        platform.idObject = element.GetInt("id");
        const Json::JsonValue limit = element.At("limit2");
        const float along = limit.At(std::size_t{0}).AsFloat();
        const float up = limit.At(std::size_t{1}).AsFloat();
        const float distance = travel->limitIndex == 0 ? along : up;
        platform.direction = travel->direction;
        // The number is used with its own sign. With "limit2" [2, -3], "bottom" gives the limits
        // -3 and 0, and "right" gives 0 and 2.
        platform.lowerLimit = travel->travelIsLower ? distance : 0.0f;
        platform.upperLimit = travel->travelIsLower ? 0.0f : distance;
        platform.Setting();
    }
    // -1 stands for no switch, and the reference then stays as the template has it.
    if (const int ref = element.GetInt("button_ref_1"); ref != -1)
        platform.refButton1 = level_.findButtonById(ref);
    if (const int ref = element.GetInt("button_ref_2"); ref != -1)
        platform.refButton2 = level_.findButtonById(ref);
    // Comes after Setting, so the value from the file is the last one written to the fixtures
    // here.
    if (LevelBase::JsonDataContainsKey(element, "friction"))
        SetFriction(platform, Fractional(element.At("friction")));
    level_.listOfObj.push_back(&platform);
}

void ObjectPlacer::PlaceAutoPlatform(const Json::JsonValue& element)
{
    const Offset offset = ReadOffset(element);
    const CellFrame f = ReadCell(element);
    const FixedVector2 point = f.Point(f.c + offset.dx, f.r - offset.dy);
    const FixedNumber offset1 = Fractional(element.At("offset1"));
    const FixedNumber offset2 = Fractional(element.At("offset2"));
    const Motion* motion = Lookup(AutoPlatformMotions, element.GetText("direction"));

    const Engine::Template& source = LoadedTemplate(element, AutoPlatformTemplate);
    // The piece is turned by 90 degrees whatever its direction word says; the word decides the
    // motion only.
    Engine::GameObject& object = Instantiate(element, source, point, AboutScreenAxis(90), "self-driven platform");
    auto* platform = object.GetOrAddComponent<Model::AutoPlatform>();
    platform->idObject = element.GetInt("id");
    if (motion)
        platform->direction = motion->direction;
    // The speed's slow-down values depend on the motion kind, written just before.
    platform->SetSpeed(element.GetFloat("speed"));
    platform->Way = element.GetInt("way");
    platform->offsetLimit1 = offset1;
    platform->offsetLimit2 = offset2;
    if (const int ref = element.GetInt("button_ref"); ref != -1)
        platform->refButton = level_.findButtonById(ref);
    // Init comes after speed, way, limits and switch, so that the platform starts from complete
    // values.
    platform->Init();
    level_.listOfObj.push_back(platform);
}

// ---------------------------------------------------------------------------- light pieces

bool ObjectPlacer::PlaceLightPiece(const Json::JsonValue& element)
{
    // Works like PlacePlatform: the type picks the method, and false leaves the element to the
    // caller. Each of these methods adds its piece to listOfObj itself.
    const std::string& type = element.GetText("type");
    if (type == "mirror_rot")
        PlaceRotatingMirror(element);
    else if (type == "beamer")
        PlaceBeamer(element);
    else if (type == "mirror_slider")
        PlaceMirrorSlider(element);
    else if (type == "mirror_moving")
        PlaceMovingMirror(element);
    else
        return false;
    return true;
}

void ObjectPlacer::PlaceRotatingMirror(const Json::JsonValue& element)
{
    const Json::JsonValue offset = element.At("offset");
    const float dx = offset.At(std::size_t{0}).AsFloat();
    const float dy = offset.At(std::size_t{1}).AsFloat();
    const CellFrame f = ReadCell(element);
    // Cell and offset are added in float here, not in fixed point as with ReadOffset, so the raw
    // numbers are read from the element directly.
    const FixedVector2 point{f.L + SinglePrecisionSum(dx, f.c) * f.W, f.B + SinglePrecisionSum(dy, f.r) * f.H};
    const float angle = element.GetFloat("angle");
    const bool right = element.GetText("direction") == "right";
    // A Right mirror starts a quarter turn up from its angle: its upper limit.
    const FixedQuaternion rotation = EulerOnScreen(FixedNumber::FromFloat(right ? angle + 90.0f : angle));
    const Engine::Template& source = ColorTemplate(element, "mirror_rot");
    Engine::GameObject& object = Instantiate(element, source, point, rotation, "rotating mirror");
    auto* mirror = object.GetOrAddComponent<Model::RotMirror>();
    mirror->color = static_cast<Model::TypeColor>(element.GetInt("color") - 1);
    mirror->isMirror = true;
    mirror->idObject = element.GetInt("id");
    // Keeps the angle from the file, without the quarter turn: a right mirror with angle 30 is
    // created at 120 degrees but stores 30.
    mirror->initAngle = angle;
    mirror->initDirection = right ? Direction::Right : Direction::Left;
    if (const int ref = element.GetInt("button_ref_1"); ref != -1)
        mirror->refButton1 = level_.findButtonById(ref);
    if (const int ref = element.GetInt("button_ref_2"); ref != -1)
        mirror->refButton2 = level_.findButtonById(ref);
    // The switches are resolved before Setting, unlike on the sliding platform, where they follow
    // it.
    mirror->Setting();
    level_.listOfObj.push_back(mirror);
}

void ObjectPlacer::PlaceBeamer(const Json::JsonValue& element)
{
    const CellFrame f = ReadCell(element);
    // A beamer reads no offset and gets no half cell added, so its point is the plain cell
    // position.
    const FixedVector2 point = f.Point(f.c, f.r);
    const Facing facing = FacingOf(BeamerFacings, element.GetText("direction"));
    const Engine::Template& source = ColorTemplate(element, "beamer");
    Engine::GameObject& object = Instantiate(element, source, point, EulerOnScreen(facing.angle), "light emitter");
    auto* beamer = object.GetOrAddComponent<Model::LightBeamer>();
    // Both colours start equal.
    beamer->color = beamer->mirrorColor = static_cast<Model::TypeColor>(element.GetInt("color") - 1);
    beamer->idObject = element.GetInt("id");
    beamer->direction = facing.direction;
    // Every entry is looked up, -1 included; one that names no switch stays empty.
    const Json::JsonValue refs = element.At("button_ref");
    // An empty list leaves buttonRef as it is. Otherwise it gets one place per entry, and entry i
    // keeps index i even when an earlier one names no switch.
    if (refs.Size() > 0) {
        beamer->buttonRef.assign(refs.Size(), {});
        for (std::size_t i = 0; i < refs.Size(); ++i)
            beamer->buttonRef[i] = level_.findButtonById(refs.At(i).AsInt());
    }
    beamer->Setting();
    level_.listOfObj.push_back(beamer);
}

void ObjectPlacer::PlaceMirrorSlider(const Json::JsonValue& element)
{
    const FixedNumber half = FixedNumber::FromFloat(0.5f);
    const Offset offset = ReadOffset(element);
    const CellFrame f = ReadCell(element);
    // The slider is centred on its column before dx is added, and dy moves it down: column 5 with
    // dx 0.25 gives 5.75.
    const FixedVector2 point = f.Point((f.c + half) + offset.dx, f.r - offset.dy);
    const Engine::Template& source = ColorTemplate(element, "mirror_slider");
    Engine::GameObject& object = Instantiate(element, source, point, FixedQuaternion::Identity(), "mirror slider");
    // The component may sit on a child object of the template.
    Model::MirrorSlider& slider = Require(object.GetComponentInChildren<Model::MirrorSlider>(), element,
                                          "the mirror slider template has no MirrorSlider");
    HingeToGround(slider.sliderJoint.Get(), element, "mirror slider");
    if (const int ref = element.GetInt("button_ref"); ref != -1)
        slider.buttonRef = level_.findButtonById(ref);
    slider.idObject = element.GetInt("id");
    slider.Setting();
    level_.listOfObj.push_back(&slider);
}

void ObjectPlacer::PlaceMovingMirror(const Json::JsonValue& element)
{
    const CellFrame f = ReadCell(element);
    const FixedVector2 point = f.Point(f.c, f.r);
    // "left" is not in the table and gets its quarter turn from the fallback, as does a misspelt
    // word.
    const Facing facing = FacingOf(PushedPieceFacings, element.GetText("direction"), PushedPieceUnlisted);
    // The moving mirror has no colour variants, so its single template is looked up by path and
    // "color" is not read.
    const Engine::Template& source = LoadedTemplate(element, MovingMirrorTemplate);
    Engine::GameObject& object = Instantiate(element, source, point, AboutScreenAxis(facing.angle), "moving mirror");
    auto* mirror = object.GetOrAddComponent<Model::MirrorMoving>();
    mirror->direction = facing.direction;
    mirror->idObject = element.GetInt("id");
    mirror->Setting();
    level_.listOfObj.push_back(mirror);
}

// ---------------------------------------------------------------------------- hanging pieces, boxes, clouds, fans

bool ObjectPlacer::PlaceHangingPiece(const Json::JsonValue& element)
{
    using Place = Model::BaseObject& (ObjectPlacer::*)(const Json::JsonValue&);
    // Maps the type to the method that builds it. A new kind needs a row here and, unless it comes
    // from a colour family as the fan does, its template in HangingPieceTemplates.
    static constexpr std::pair<std::string_view, Place> Kinds[] = {
        {"wind_maker", &ObjectPlacer::PlaceWindMaker}, {"roman", &ObjectPlacer::PlaceRoman},
        {"moving_box", &ObjectPlacer::PlaceMovingBox}, {"hammer", &ObjectPlacer::PlaceHammer},
        {"cloud", &ObjectPlacer::PlaceCloud},          {"platform_hanging", &ObjectPlacer::PlaceHangingPlatform},
        {"pulley", &ObjectPlacer::PlacePulley},
    };
    const std::string& type = element.GetText("type");
    for (const auto& [kind, place] : Kinds)
        if (kind == type) {
            // These methods return their piece and leave the listing to this line, so they must
            // not push it themselves. A piece enters the list after it is fully set up.
            level_.listOfObj.push_back(&(this->*place)(element));
            return true;
        }
    return false;
}

Model::BaseObject& ObjectPlacer::PlaceWindMaker(const Json::JsonValue& element)
{
    const Offset offset = ReadOffset(element);
    const CellFrame f = ReadCell(element);
    // The quarter cell is exact in double precision.
    const FixedVector2 base = f.Point(f.c + offset.dx, f.r + offset.dy);
    // The fan stands a quarter of a cell above its offset position: a row value of 2 becomes 2.25
    // box heights.
    const FixedVector2 point{base.X, base.Y + FixedNumber::FromDouble(0.25) * f.H};
    const float size = element.GetFloat("size");
    const Facing facing = FacingOf(WindMakerFacings, element.GetText("direction"));
    const Engine::Template& source = ColorTemplate(element, "wind_maker");
    Engine::GameObject& object = Instantiate(element, source, point, EulerOnScreen(facing.angle), "fan");
    auto* fan = object.GetOrAddComponent<Model::WindMaker>();
    // As with the beamer, the file's colour minus 1 goes into both colour fields.
    fan->color = fan->mirrorColor = static_cast<Model::TypeColor>(element.GetInt("color") - 1);
    fan->idObject = element.GetInt("id");
    fan->initState = element.GetBool("state");
    fan->size = size;
    fan->direction = facing.direction;
    // The fan takes a single switch, although its key carries a number like those of pieces with
    // two.
    if (const int ref = element.GetInt("button_ref_1"); ref != -1)
        fan->buttonRef = level_.findButtonById(ref);
    fan->Setting();
    return *fan;
}

Model::BaseObject& ObjectPlacer::PlaceRoman(const Json::JsonValue& element)
{
    const CellFrame f = ReadCell(element);
    // The bar is centred on its column and lies 3.5 cells above the lower edge of the named cell.
    // For flipped row 2 that is 5.5, the middle of the third cell above it.
    const FixedVector2 point{f.L + f.c * f.W + FixedNumber::FromFloat(0.5f) * f.W,
                             f.B + f.r * f.H + FixedNumber::FromFloat(3.5f) * f.H};
    const Direction direction = element.GetText("direction") == "right" ? Direction::Right : Direction::Left;
    const Engine::Template& source = LoadedTemplate(element, RomanTemplate);
    Engine::GameObject& object = Instantiate(element, source, point, FixedQuaternion::Identity(), "tilted bar");
    Model::Roman& bar =
        Require(object.GetComponentInChildren<Model::Roman>(), element, "the tilted bar template has no Roman");
    bar.initDirection = direction;
    bar.idObject = element.GetInt("id");
    bar.Setting();
    return bar;
}

Model::BaseObject& ObjectPlacer::PlaceMovingBox(const Json::JsonValue& element)
{
    const Offset offset = ReadOffset(element);
    const CellFrame f = ReadCell(element);
    // A positive dy moves the box down, since it is subtracted from a row counted from the bottom.
    const FixedVector2 point = f.Point(f.c + offset.dx, f.r - offset.dy);
    const Facing facing = FacingOf(PushedPieceFacings, element.GetText("direction"), PushedPieceUnlisted);
    const Engine::Template& source = LoadedTemplate(element, MovingBoxTemplate);
    Engine::GameObject& object = Instantiate(element, source, point, AboutScreenAxis(facing.angle), "box");
    auto* box = object.GetOrAddComponent<Model::MovingBox>();
    box->direction = facing.direction;
    box->idObject = element.GetInt("id");
    box->Setting();
    // Optional: without the key the fixtures keep the friction they have after Setting.
    if (LevelBase::JsonDataContainsKey(element, "friction"))
        SetFriction(*box, Fractional(element.At("friction")));
    return *box;
}

Model::BaseObject& ObjectPlacer::PlaceHammer(const Json::JsonValue& element)
{
    const Offset offset = ReadOffset(element);
    const CellFrame f = ReadCell(element);
    const FixedVector2 point = f.Point(f.c + offset.dx, f.r - offset.dy);
    const Facing facing = FacingOf(PushedPieceFacings, element.GetText("direction"), PushedPieceUnlisted);
    const Engine::Template& source = LoadedTemplate(element, HammerTemplate);
    Engine::GameObject& object = Instantiate(element, source, point, AboutScreenAxis(facing.angle), "hammer");
    Model::Hammer& hammer =
        Require(object.GetComponentInChildren<Model::Hammer>(), element, "the hammer template has no Hammer");
    // The direction both turns the object, through facing.angle, and is kept as its starting
    // direction: "right" gives 0 degrees, other words 90 and Left.
    hammer.initDirection = facing.direction;
    hammer.idObject = element.GetInt("id");
    HingeToGround(hammer.revoluteJoint.Get(), element, "hammer");
    // Speed, force and angle are whole numbers in the file and must be written before Setting
    // starts the hammer.
    hammer.speed = element.GetInt("speed");
    hammer.maxForce = element.GetInt("max_force");
    hammer.angle = element.GetInt("angle");
    hammer.Setting();
    return hammer;
}

Model::BaseObject& ObjectPlacer::PlaceCloud(const Json::JsonValue& element)
{
    const Offset offset = ReadOffset(element);
    const CellFrame f = ReadCell(element);
    const FixedVector2 point = f.Point(f.c + offset.dx, f.r - offset.dy);
    // Both state keys are read before the object is created, then handed to the cloud ahead of
    // Init.
    const bool initState = element.GetBool("init_state");
    const int durationState = element.GetInt("duration_state");
    const Engine::Template& source = LoadedTemplate(element, CloudTemplate);
    Engine::GameObject& object = Instantiate(element, source, point, FixedQuaternion::Identity(), "cloud");
    auto* cloud = object.GetOrAddComponent<Model::Cloud>();
    cloud->initState = initState;
    cloud->durationState = durationState;
    cloud->idObject = element.GetInt("id");
    cloud->Init();
    return *cloud;
}

Model::BaseObject& ObjectPlacer::PlaceHangingPlatform(const Json::JsonValue& element)
{
    const CellFrame f = ReadCell(element);
    // Centred on the column but not on the row, and there is no offset key to move it.
    const FixedVector2 point = f.Point(f.c + FixedNumber::FromFloat(0.5f), f.r);
    Engine::Log::Info("HangingPlatform LevelBase");
    const FixedNumber offsetAnchor = Fractional(element.At("offset_anchor"));
    const FixedNumber size = Fractional(element.At("size"));
    const Engine::Template& source = LoadedTemplate(element, HangingPlatformTemplate);
    // The template is a platform four units wide; the size stretches it.
    const FixedVector3 scale{size / FixedNumber::FromInt(4), FixedNumber::One, FixedNumber::Zero};
    // Calls SyncedInstantiate directly because the Instantiate helper has no way to pass a scale;
    // a null result is therefore checked here as well.
    Engine::GameObject* made = LockstepManager::SyncedInstantiate(
        source, FixedVector3{point.X, point.Y, FixedNumber::Zero}, FixedQuaternion::Identity(), scale);
    Engine::GameObject& object = Require(made, element, "the hanging platform template could not be built");
    Model::HangingPlatform& platform = Require(object.GetComponentInChildren<Model::HangingPlatform>(), element,
                                               "the hanging platform template has no HangingPlatform");
    platform.idObject = element.GetInt("id");
    platform.offsetAnchor = offsetAnchor;
    // Keeps the size from the file, not the scale derived from it, so a platform of size 6 stores
    // 6 and not 1.5.
    platform.sizePlatform = size;
    platform.Setting();
    return platform;
}

Model::BaseObject& ObjectPlacer::PlacePulley(const Json::JsonValue& element)
{
    const Offset offset = ReadOffset(element);
    const CellFrame f = ReadCell(element);
    // dy is added here, so a positive value lifts the pulley.
    const FixedVector2 point = f.Point(f.c + offset.dx, f.r + offset.dy);
    const Engine::Template& source = LoadedTemplate(element, PulleyTemplate);
    Engine::GameObject& object = Instantiate(element, source, point, FixedQuaternion::Identity(), "pulley");
    Model::Pulley& pulley = Require(object.GetComponent<Model::Pulley>(), element, "the pulley template has no Pulley");
    // The two sides have separate anchors, distances and densities, so the pulley can start
    // uneven. The six values must be in place before Init.
    pulley.offsetAnchor1 = Fractional(element.At("offset_anchor_1"));
    pulley.offsetAnchor2 = Fractional(element.At("offset_anchor_2"));
    pulley.offsetDistance1 = Fractional(element.At("offset_distance_1"));
    pulley.offsetDistance2 = Fractional(element.At("offset_distance_2"));
    pulley.densityBody1 = Fractional(element.At("density_1"));
    pulley.densityBody2 = Fractional(element.At("density_2"));
    pulley.Init();
    return pulley;
}

} // namespace Brenso::Game::Level
