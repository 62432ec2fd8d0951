#include "game/level/ObjectPlacer.h"

#include "game/level/LevelBase.h"
#include "game/level/LevelFileSource.h"
#include "game/level/LevelFiles.h"
#include "game/level/LockstepManager.h"
#include "game/model/AutoPlatform.h"
#include "game/model/Lever.h"
#include "game/model/LightPusher.h"
#include "game/model/MirrorInfinite.h"
#include "game/model/Platform.h"
#include "game/model/Pusher.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsPrismaticJointComponent.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/fixed/FixedQuaternion.h"
#include "platform/physics/Fixture.h"

namespace Brenso::Game::Level {

namespace {

using Model::Direction;

constexpr const char* ColorFamilies[][2] = {
    {"Prefab/Lever_", "_New"},      {"Prefab/Pusher_", "_New"},         {"Prefab/LightPusher_", ""},
    {"Prefab/MirrorInfinite_", ""}, {"Prefab/UpDownPlatform_", "_New"},
};

std::string VariantPath(const std::string& base, int color, const std::string& suffix)
{
    return base + "0" + std::to_string(color) + suffix;
}

FixedNumber Fractional(const Json::JsonValue& value) { return FixedNumber::FromFloat(value.AsFloat()); }

FixedQuaternion AboutScreenAxis(int degrees)
{
    return FixedQuaternion::AngleAxis(FixedNumber::FromInt(degrees),
                                      {FixedNumber::Zero, FixedNumber::Zero, FixedNumber::One});
}

} // namespace

ObjectPlacer::ObjectPlacer(LevelBase& level, const LevelFileSource& source) : level_(level)
{
    for (const auto& family : ColorFamilies)
        for (int color = 1; color <= 6; ++color) {
            const std::string path = VariantPath(family[0], color, family[1]);
            templates_[path] = source.LoadTemplate(path);
        }
    templates_["Prefab/AutoPlatform"] = source.LoadTemplate("Prefab/AutoPlatform");
}

ObjectPlacer::Cell ObjectPlacer::ReadCell(const Json::JsonValue& element) const
{
    const auto [row, col] = LevelFiles::ReadCell(element.At("position"), level_.groundData.row, level_.groundData.col);
    return {FixedNumber::FromInt(col), FixedNumber::FromInt(level_.groundData.row - 1 - row)};
}

const Engine::Template& ObjectPlacer::ColorTemplate(const Json::JsonValue& element, const std::string& base,
                                                    const std::string& suffix) const
{
    const int color = element.GetInt("color");
    if (color < 1 || color > 6)
        element.Fail("\"color\" " + std::to_string(color) + " is not 1 to 6");
    const std::string path = VariantPath(base, color, suffix);
    const auto found = templates_.find(path);
    if (found == templates_.end() || !found->second)
        element.Fail("template " + path + " is missing");
    return *found->second;
}

Engine::Ref<Engine::GameObject> ObjectPlacer::Ground() const
{
    return level_.physicsGround ? Engine::MakeRef(&level_.physicsGround->GetGameObject())
                                : Engine::Ref<Engine::GameObject>();
}

void ObjectPlacer::SetFriction(Model::BaseObject& piece, FixedNumber friction)
{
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
    const FixedNumber L = level_.bottomLeftOfLevel.X, B = level_.bottomLeftOfLevel.Y, W = level_.widthBox,
                      H = level_.heightBox;
    const FixedNumber offsizeX = Fractional(element.At("offsizeX"));
    const Cell cell = ReadCell(element);
    const FixedVector2 point{L + cell.c * W + offsizeX * W, B + cell.r * H + FixedNumber::FromFloat(0.5f) * H};
    const Engine::Template& source = ColorTemplate(element, "Prefab/Lever_", "_New");
    const std::string direction = element.GetText("direction");
    Engine::GameObject* object = LockstepManager::SyncedInstantiate(source, point, FixedQuaternion::Identity());
    Model::Lever* lever = object ? object->GetComponentInChildren<Model::Lever>() : nullptr;
    if (!lever)
        element.Fail("the lever template has no Lever");
    Model::PhysicsRevoluteJointComponent* hinge = lever->joint.Get();
    if (!hinge)
        element.Fail("the lever template has no hinge");
    hinge->ComponentA = Ground();
    lever->initDirection = direction == "right" ? Direction::Right : Direction::Left;
    lever->idObject = element.GetInt("id");
    lever->Setting();
    return lever;
}

Model::Button* ObjectPlacer::PlacePusher(const Json::JsonValue& element)
{
    const FixedNumber L = level_.bottomLeftOfLevel.X, B = level_.bottomLeftOfLevel.Y, W = level_.widthBox,
                      H = level_.heightBox;
    const FixedNumber offsizeX = Fractional(element.At("offsizeX"));
    const Cell cell = ReadCell(element);
    const FixedVector2 point{L + (cell.c + offsizeX) * W, B + cell.r * H + FixedNumber::FromFloat(0.2f) * H};
    const Engine::Template& source = ColorTemplate(element, "Prefab/Pusher_", "_New");
    Engine::GameObject* object = LockstepManager::SyncedInstantiate(source, point, FixedQuaternion::Identity());
    Model::Pusher* pusher = object ? object->GetComponent<Model::Pusher>() : nullptr;
    if (!pusher)
        element.Fail("the pressure plate template has no Pusher");
    Model::PhysicsPrismaticJointComponent* slider = pusher->joint.Get();
    if (!slider)
        element.Fail("the pressure plate template has no slider");
    slider->ComponentA = Ground();
    pusher->idObject = element.GetInt("id");
    pusher->Setting();
    return pusher;
}

Model::Button* ObjectPlacer::PlaceLightPusher(const Json::JsonValue& element)
{
    const FixedNumber L = level_.bottomLeftOfLevel.X, B = level_.bottomLeftOfLevel.Y, W = level_.widthBox,
                      H = level_.heightBox;
    const Json::JsonValue offset = element.At("offset");
    const FixedNumber dx = Fractional(offset.At(std::size_t{0}));
    const FixedNumber dy = Fractional(offset.At(std::size_t{1}));
    const Cell cell = ReadCell(element);
    const FixedVector2 point{L + (cell.c + dx) * W, B + (cell.r - dy) * H};
    const std::string word = element.GetText("direction");
    int angle = 0;
    Direction direction = Direction::Left;
    if (word == "top") {
        direction = Direction::Top;
    } else if (word == "bottom") {
        angle = 180;
        direction = Direction::Bottom;
    } else if (word == "right") {
        angle = 270;
        direction = Direction::Right;
    } else if (word == "left") {
        angle = 90;
    }
    const Engine::Template& source = ColorTemplate(element, "Prefab/LightPusher_", "");
    const FixedQuaternion rotation =
        FixedQuaternion::Euler(FixedNumber::Zero, FixedNumber::Zero, FixedNumber::FromInt(angle));
    Engine::GameObject* object =
        LockstepManager::SyncedInstantiate(source, FixedVector3{point.X, point.Y, FixedNumber::Zero}, rotation, true);
    if (!object)
        element.Fail("the light receiver template could not be built");
    auto* receiver = object->GetOrAddComponent<Model::LightPusher>();
    receiver->color = static_cast<Model::TypeColor>(element.GetInt("color") - 1);
    receiver->idObject = element.GetInt("id");
    receiver->direction = direction;
    receiver->Setting();
    return receiver;
}

Model::Button* ObjectPlacer::PlaceFixedMirror(const Json::JsonValue& element)
{
    const FixedNumber L = level_.bottomLeftOfLevel.X, B = level_.bottomLeftOfLevel.Y, W = level_.widthBox,
                      H = level_.heightBox;
    const Json::JsonValue offset = element.At("offset");
    const FixedNumber dx = Fractional(offset.At(std::size_t{0}));
    const FixedNumber dy = Fractional(offset.At(std::size_t{1}));
    const Cell cell = ReadCell(element);
    const FixedVector2 point{L + (cell.c + dx) * W, B + (cell.r + dy) * H};
    const std::string word = element.GetText("direction");
    int angle = 0;
    Direction direction = Direction::Left;
    if (word == "top") {
        angle = 45;
        direction = Direction::Top;
    } else if (word == "bottom") {
        angle = -45;
        direction = Direction::Bottom;
    } else if (word == "right") {
        angle = 90;
        direction = Direction::Right;
    }
    const Engine::Template& source = ColorTemplate(element, "Prefab/MirrorInfinite_", "");
    const FixedQuaternion rotation =
        FixedQuaternion::Euler(FixedNumber::Zero, FixedNumber::Zero, FixedNumber::FromInt(angle));
    Engine::GameObject* object =
        LockstepManager::SyncedInstantiate(source, FixedVector3{point.X, point.Y, FixedNumber::Zero}, rotation, true);
    if (!object)
        element.Fail("the fixed mirror template could not be built");
    auto* mirror = object->GetOrAddComponent<Model::MirrorInfinite>();
    mirror->color = static_cast<Model::TypeColor>(element.GetInt("color") - 1);
    mirror->isMirror = true;
    mirror->idObject = element.GetInt("id");
    Model::PhysicsRevoluteJointComponent* hinge = mirror->joint.Get();
    if (!hinge)
        element.Fail("the fixed mirror template has no hinge");
    hinge->ComponentA = Ground();
    mirror->direction = direction;
    mirror->Setting();
    return mirror;
}

// ---------------------------------------------------------------------------- driven platforms

bool ObjectPlacer::PlacePlatform(const Json::JsonValue& element)
{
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
    const FixedNumber L = level_.bottomLeftOfLevel.X, B = level_.bottomLeftOfLevel.Y, W = level_.widthBox,
                      H = level_.heightBox;
    const FixedNumber half = FixedNumber::FromFloat(0.5f);
    const Json::JsonValue offset = element.At("offset");
    const FixedNumber dx = Fractional(offset.At(std::size_t{0}));
    const FixedNumber dy = Fractional(offset.At(std::size_t{1}));
    const int size = element.GetInt("size");
    const Cell cell = ReadCell(element);
    FixedVector2 point{L + (cell.c + dx) * W, B + ((cell.r + half) + dy) * H};
    if (size == 3)
        point.X = L + (cell.c + half) * W;
    const int rotation = element.GetInt("rotation");
    if (size == 4 && rotation == 0)
        point = {L + ((cell.c + half) + dx) * W, B + (cell.r + dy) * H};

    const Engine::Template& source = ColorTemplate(element, "Prefab/UpDownPlatform_", "_New");
    Engine::GameObject* object = LockstepManager::SyncedInstantiate(
        source, FixedVector3{point.X, point.Y, FixedNumber::Zero}, AboutScreenAxis(rotation), true);
    if (!object)
        element.Fail("the platform template could not be built");
    Engine::Transform& transform = object->GetTransform();
    transform.SetLocalScale({transform.LocalScale().x, 0.34f, 0.0f});
    Model::Platform* platform = object->GetComponent<Model::Platform>();
    if (!platform)
        element.Fail("the platform template has no Platform");
    Model::PhysicsPrismaticJointComponent* slider = platform->joint.Get();
    if (!slider)
        element.Fail("the platform template has no slider");
    slider->ComponentA = Ground();
    if (LevelBase::JsonDataContainsKey(element, "speed"))
        platform->speed = element.GetInt("speed");

    const std::string word = element.GetText("direction");
    const bool known = word == "bottom" || word == "top" || word == "right" || word == "left";
    if (known) {
        platform->idObject = element.GetInt("id");
        const Json::JsonValue limit = element.At("limit2");
        const float along = limit.At(std::size_t{0}).AsFloat();
        const float up = limit.At(std::size_t{1}).AsFloat();
        if (word == "bottom") {
            platform->direction = Direction::Bottom;
            platform->lowerLimit = up;
            platform->upperLimit = 0.0f;
        } else if (word == "top") {
            platform->direction = Direction::Top;
            platform->lowerLimit = 0.0f;
            platform->upperLimit = up;
        } else if (word == "right") {
            platform->direction = Direction::Right;
            platform->lowerLimit = 0.0f;
            platform->upperLimit = along;
        } else {
            platform->direction = Direction::Left;
            platform->lowerLimit = along;
            platform->upperLimit = 0.0f;
        }
        platform->Setting();
    }
    if (const int ref = element.GetInt("button_ref_1"); ref != -1)
        platform->refButton1 = level_.findButtonById(ref);
    if (const int ref = element.GetInt("button_ref_2"); ref != -1)
        platform->refButton2 = level_.findButtonById(ref);
    if (LevelBase::JsonDataContainsKey(element, "friction"))
        SetFriction(*platform, Fractional(element.At("friction")));
    level_.listOfObj.push_back(platform);
}

void ObjectPlacer::PlaceAutoPlatform(const Json::JsonValue& element)
{
    const FixedNumber L = level_.bottomLeftOfLevel.X, B = level_.bottomLeftOfLevel.Y, W = level_.widthBox,
                      H = level_.heightBox;
    const Json::JsonValue offset = element.At("offset");
    const FixedNumber dx = Fractional(offset.At(std::size_t{0}));
    const FixedNumber dy = Fractional(offset.At(std::size_t{1}));
    const Cell cell = ReadCell(element);
    const FixedVector2 point{L + (cell.c + dx) * W, B + (cell.r - dy) * H};
    const FixedNumber offset1 = Fractional(element.At("offset1"));
    const FixedNumber offset2 = Fractional(element.At("offset2"));
    const std::string word = element.GetText("direction");

    const auto found = templates_.find("Prefab/AutoPlatform");
    if (found == templates_.end() || !found->second)
        element.Fail("template Prefab/AutoPlatform is missing");
    Engine::GameObject* object = LockstepManager::SyncedInstantiate(
        *found->second, FixedVector3{point.X, point.Y, FixedNumber::Zero}, AboutScreenAxis(90), true);
    if (!object)
        element.Fail("the self-driven platform template could not be built");
    auto* platform = object->GetOrAddComponent<Model::AutoPlatform>();
    platform->idObject = element.GetInt("id");
    if (word == "horizontal")
        platform->direction = Direction::Horizontal;
    else if (word == "vertical")
        platform->direction = Direction::Vertical;
    else if (word == "angular")
        platform->direction = Direction::Angular;
    // The speed's slow-down values depend on the motion kind, written just before.
    platform->SetSpeed(element.GetFloat("speed"));
    platform->Way = element.GetInt("way");
    platform->offsetLimit1 = offset1;
    platform->offsetLimit2 = offset2;
    if (const int ref = element.GetInt("button_ref"); ref != -1)
        platform->refButton = level_.findButtonById(ref);
    platform->Init();
    level_.listOfObj.push_back(platform);
}

} // namespace Brenso::Game::Level
