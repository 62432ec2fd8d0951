/*
 * Places the pieces a level's object file lists into the running lockstep level. DrawObject is a
 * routine resumed by the lockstep clock: it offers the "button" elements to an ObjectPlacer,
 * waits, then offers the "object" elements to the placer and finally to PlaceObject, which builds
 * the kinds handled here. An element nobody accepts is logged and skipped, while an exception
 * reports a failed start and ends the routine. When both arrays are through, a second routine is
 * started that leads to OnPlaced.
 */
#include "game/level/PiecePlacement.h"

#include "game/level/LevelBase.h"
#include "game/level/LevelFiles.h"
#include "game/level/ObjectPlacer.h"
#include "game/model/Checkout.h"
#include "game/model/Cross.h"
#include "game/model/Hazard.h"
#include "game/model/Rock.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "game/services/Dbg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Brenso::Game::Level {

PiecePlacement::PiecePlacement(LevelBase& level) : level_(level)
{
    const LevelFileSource& source = LevelBase::FileSource();
    // Must hold every path PlaceObject can choose. A null template is tolerated here and reported
    // only when an element asks for it.
    for (const char* path :
         {"Prefab/Cross", "Prefab/Checkout", "Prefab/Rock", "Prefab/Spike_1", "Prefab/Spike_2", "Prefab/Spike_3"})
        templates_[path] = std::const_pointer_cast<Engine::Template>(source.LoadTemplate(path));
}

Lockstep::LockstepRoutine PiecePlacement::DrawObject(LevelBase& level)
{
    PiecePlacement placement(level);
    ObjectPlacer placer(level, LevelBase::FileSource());

    Manager::Dbg::Trace("Buttons tick:" + std::to_string(LockstepManager::Ticks()) + " at time" +
                        LockstepManager::Time().ToString());
    try {
        const Json::JsonValue switches = level.objectData.At("button");
        for (std::size_t i = 0; i < switches.Size(); ++i)
            if (!placer.PlaceSwitch(switches.At(i)))
                placement.ReportUnknown("button", i, switches.At(i));
    } catch (const std::exception& error) {
        placement.Fail(error);
        co_return;
    }
    // Switches and objects are placed in separate steps of the lockstep clock, so moving this wait
    // shifts the tick of everything placed after it.
    co_yield LockstepManager::DeltaTime();

    Manager::Dbg::Trace("Objects tick:" + std::to_string(LockstepManager::Ticks()) + " at time" +
                        LockstepManager::Time().ToString());
    try {
        const Json::JsonValue objects = level.objectData.At("object");
        for (std::size_t i = 0; i < objects.Size(); ++i) {
            const Json::JsonValue element = objects.At(i);
            // The first placer to return true takes the element, and the rest are not asked. It
            // counts as unknown only after all four refuse.
            if (!placer.PlacePlatform(element) && !placer.PlaceLightPiece(element) &&
                !placer.PlaceHangingPiece(element) && !placement.PlaceObject(element))
                placement.ReportUnknown("object", i, element);
        }
    } catch (const std::exception& error) {
        // A broken element stops the run; what was placed stays, the completion does not run.
        placement.Fail(error);
        co_return;
    }
    // The callback captures only the level, because placement and placer are gone once this
    // routine finishes.
    LockstepManager::SyncedStartRoutine(level.waitTime(10, [target = &level] { target->OnPlaced(); }));
}

std::string PiecePlacement::ObjectFileName() const
{
    // levelId counts from 0 and the files from 1: levelId 4 reads the objects of level "5".
    return LevelBase::FileSource().FileName(LevelFiles::ObjectPath(std::to_string(level_.levelId + 1)));
}

void PiecePlacement::ReportUnknown(const char* array, std::size_t index, const Json::JsonValue& element) const
{
    // The designer sees the element that a misspelt or newer type left out of the level.
    Engine::Log::Warning(ObjectFileName() + ": \"" + array + "\" element " + std::to_string(index) +
                         " has the unknown type \"" + element.GetText("type") + "\"; skipped");
}

void PiecePlacement::Fail(const std::exception& error) const
{
    // The same notice and way back as a header that fails to read.
    level_.FailStart(ObjectFileName() + ": " + error.what());
}

// Returns false, with nothing built, for a type it does not know. A known type with bad data
// throws instead, which stops the whole placement.
bool PiecePlacement::PlaceObject(const Json::JsonValue& element)
{
    const std::string type = element.GetText("type");
    const char* path = type == "check_out" ? "Prefab/Checkout"
                       : type == "rock"    ? "Prefab/Rock"
                       : type == "spike_1" ? "Prefab/Spike_1"
                       : type == "spike_2" ? "Prefab/Spike_2"
                       : type == "spike_3" ? "Prefab/Spike_3"
                       : type == "cross"   ? "Prefab/Cross"
                                           : nullptr;
    if (!path)
        return false;

    const FixedNumber L = level_.bottomLeftOfLevel.X, B = level_.bottomLeftOfLevel.Y, W = level_.widthBox,
                      H = level_.heightBox;
    const auto [row, col] = LevelFiles::ReadCell(element.At("position"), level_.groundData.row, level_.groundData.col);
    const FixedNumber c = FixedNumber::FromInt(col);
    // Rows in the file count from the top, but the world grows upward from the bottom left: with
    // 10 rows, row 0 becomes 9 and row 9 becomes 0.
    const FixedNumber r = FixedNumber::FromInt(level_.groundData.row - 1 - row);
    FixedVector2 point;
    if (type == "rock") {
        // A rock sits exactly on its cell and its "offset" is never read.
        point = {L + c * W, B + r * H};
    } else {
        const Json::JsonValue offset = element.At("offset");
        const FixedNumber dx = FixedNumber::FromFloat(offset.At(std::size_t{0}).AsFloat());
        const FixedNumber dy = FixedNumber::FromFloat(offset.At(std::size_t{1}).AsFloat());
        // The vertical offset points down for these two and up for spikes. With L and B 0, W and H
        // 1, c 2, r 3 and offset [0.5, 0.25], a cross lands at (2.5, 2.75) and a spike at (2.5,
        // 3.25).
        if (type == "check_out" || type == "cross")
            point = {L + (c + dx) * W, B + (r - dy) * H};
        else
            point = {L + (c + dx) * W, B + (r + dy) * H};
    }
    const auto found = templates_.find(path);
    if (found == templates_.end() || !found->second)
        element.Fail(std::string("template ") + path + " is missing");
    Engine::GameObject* object =
        LockstepManager::SyncedInstantiate(*found->second, FixedVector3(point), FixedQuaternion::Identity(), true);
    if (!object)
        element.Fail(std::string("template ") + path + " could not be built");

    Model::BaseObject* piece = nullptr;
    if (type == "check_out") {
        piece = object->GetOrAddComponent<Model::Checkout>();
    } else if (type == "rock") {
        piece = object->GetOrAddComponent<Model::Rock>();
    } else if (type == "cross") {
        auto* cross = object->GetOrAddComponent<Model::Cross>();
        // Ties the joint to the level's ground object, or to an empty reference when the level has
        // no ground.
        if (Model::PhysicsRevoluteJointComponent* joint = cross->joint.Get())
            joint->ComponentA = level_.physicsGround ? Engine::MakeRef(&level_.physicsGround->GetGameObject())
                                                     : Engine::Ref<Engine::GameObject>();
        piece = cross;
    } else {
        // Takes every type left over, so a type added to the path choice above needs its own
        // branch.
        piece = object->GetOrAddComponent<Model::Spike>();
    }
    piece->idObject = element.GetInt("id");
    if (type == "rock" && LevelBase::JsonDataContainsKey(element, "friction"))
        ObjectPlacer::SetFriction(*piece, FixedNumber::FromFloat(element.GetFloat("friction")));
    piece->Setting();
    // The piece joins the list only after its id, friction and Setting are done.
    level_.listOfObj.push_back(piece);
    return true;
}

} // namespace Brenso::Game::Level
