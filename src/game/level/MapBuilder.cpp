/*
 * Builds a level's scene in timed steps of one lockstep routine. DrawMap runs the steps in order
 * and yields between them: the map step turns the recorded MapLayout walk into tiles, bodies,
 * rivers and diamonds, the next moves the existing players to their spawn cells, and the last
 * creates the doors. The steps share no state but the level itself, into which they write the
 * frame sizes, the ground body, the diamond totals and the doors that object placement and play
 * use later.
 */
#include "game/level/MapBuilder.h"

#include <string>
#include <variant>

#include "game/level/LevelBase.h"
#include "game/level/LevelFrame.h"
#include "game/level/MapBodyBuilder.h"
#include "game/level/MapLayout.h"
#include "game/model/Diamond.h"
#include "game/model/ExitDoor.h"
#include "game/model/Hazard.h"
#include "game/model/Player.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/rooms/MatchRoom.h"
#include "game/screens/CameraUI.h"
#include "game/services/Dbg.h"
#include "platform/engine/GameObject.h"
#include "platform/lockstep/LockstepPhysicsManager.h"

namespace Brenso::Game::Level {

using Manager::MatchRoom;
using Model::Player;

Lockstep::LockstepRoutine MapBuilder::DrawMap(LevelBase& level)
{
    // The builder lives in the routine's frame across the yields and holds a reference to the
    // level, so the level must outlive the routine.
    MapBuilder builder(level);
    builder.StepMap();
    co_yield nullptr; // one second
    builder.StepCharacters();
    co_yield LockstepManager::DeltaTime();
    builder.StepDoors();
    co_yield LockstepManager::DeltaTime();
    // The counts are passed back unchanged for what the setters do besides storing them. This
    // comes after StepDoors, so that fireDoor and waterDoor are already in the level if they could
    // be built.
    level.SetCollectedRed(level.collectedRedDiamond);
    level.SetCollectedBlue(level.collectedBlueDiamond);
    // Started last because placed pieces need what the steps wrote: ObjectPlacer reads
    // bottomLeftOfLevel, widthBox and heightBox, and joins pieces to physicsGround.
    LockstepManager::SyncedStartRoutine(level.DrawObject());
}

void MapBuilder::StepMap()
{
    const LevelFrame frame = LevelFrame::Of(level_.groundData.row, level_.groundData.col);
    level_.widthOfLevel = frame.widthOfLevel;
    level_.heightOfLevel = frame.heightOfLevel;
    level_.collectedRedDiamond = 0;
    level_.collectedBlueDiamond = 0;
    level_.bottomLeftOfLevel = frame.bottomLeftOfLevel;
    level_.widthBox = frame.widthBox;
    level_.heightBox = frame.heightBox;

    const LevelFileSource& source = LevelBase::FileSource();
    const auto redTemplate = source.LoadTemplate("Prefab/RedDiamond");
    const auto blueTemplate = source.LoadTemplate("Prefab/BlueDiamond");

    // The Tile steps point into tileSetTemplates, so that map must stay unchanged while the layout
    // is in use. If Walk throws on a tile without points, no tile or body has been created yet.
    const MapLayout layout = MapLayout::Walk(level_.groundData, level_.tileSetTemplates);
    // Without a physics manager the ground and river steps are skipped, but tiles and diamonds are
    // still placed.
    Lockstep::LockstepPhysicsManager* physics = Lockstep::LockstepPhysicsManager::Current();
    auto centre = [&](int r, int c) {
        const FixedVector2 p = frame.CellCentre(r, c);
        return Engine::Vector3{p.X.ToFloat(), p.Y.ToFloat(), 0.0f};
    };
    // Gives a bare body a scene object of its own, so that other code can reach it through a
    // PhysicsBodyComponent.
    auto bodyObject = [](const std::string& name, Physics::Body* body) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        auto* component = object->AddComponent<Model::PhysicsBodyComponent>();
        component->SetBody(body);
        return component;
    };

    // The steps are handled strictly in walk order, which gives both devices the same order of
    // bodies and registered objects. Grouping them by kind would change that order.
    for (const MapLayout::Step& step : layout.steps) {
        if (const auto* tile = std::get_if<MapLayout::Tile>(&step)) {
            Engine::Instantiate(*tile->tile->tileTemplate, centre(tile->row, tile->col), Engine::Quaternion::Identity(),
                                &level_.GetTransform());
        } else if (const auto* ground = std::get_if<MapLayout::GroundFlush>(&step)) {
            if (!physics)
                continue;
            const std::string name = "PhysicsBody Ground " + std::to_string(ground->row);
            Physics::Body* body = MapBodyBuilder::BuildGround(physics->World(), frame, *ground);
            body->SetUserData(Physics::UserData(name));
            Model::PhysicsBodyComponent* component = bodyObject(name, body);
            // The first ground body keeps this place unless one was set before. As the walk starts
            // at the bottom right, that is the lowest one, and ObjectPlacer uses it as the fixed
            // side of its joints.
            if (!level_.physicsGround)
                level_.physicsGround = component;
        } else if (const auto* river = std::get_if<MapLayout::RiverFlush>(&step)) {
            if (!physics)
                continue;
            Physics::Body* sensor = MapBodyBuilder::BuildRiverSensor(physics->World(), frame, *river);
            sensor->SetUserData(Physics::UserData("PhysicsBody River"));
            Model::PhysicsBodyComponent* component = bodyObject("PhysicsBody River", sensor);
            Engine::GameObject& object = component->GetGameObject();
            Model::River* piece = nullptr;
            // The closing tile's id picks the liquid. With another id piece stays null: the sensor
            // and the bed are still built, but no River component is added.
            if (river->closingTileId == 20)
                piece = object.GetOrAddComponent<Model::FireRiver>();
            else if (river->closingTileId == 14)
                piece = object.GetOrAddComponent<Model::WaterRiver>();
            else if (river->closingTileId == 16)
                piece = object.GetOrAddComponent<Model::ToxicRiver>();
            if (piece) {
                piece->physicsBody = component;
                // The walk runs from right to left, so the closing cell is the left end. Closing
                // at col 5 with cellsRight 3 gives columns 5 to 8, both ends included.
                piece->leftColIndex = river->col;
                piece->leftRowIndex = river->row;
                piece->rightColIndex = river->col + river->cellsRight;
                piece->rightRowIndex = river->row;
            }
            LockstepManager::SyncedSceneObject(&object);
            Physics::Body* bed = MapBodyBuilder::BuildRiverBed(physics->World(), frame, *river);
            bed->SetUserData(Physics::UserData("PhysicsBody Static River"));
            bodyObject("PhysicsBody Static River", bed);
        } else if (const auto* diamond = std::get_if<MapLayout::Diamond>(&step)) {
            const auto& diamondTemplate = diamond->red ? redTemplate : blueTemplate;
            // Counted before the template check, so the total follows the level data and not the
            // number of objects that could be made.
            if (diamond->red)
                level_.totalRedDiamond += 1;
            else
                level_.totalBlueDiamond += 1;
            if (!diamondTemplate)
                continue;
            Engine::GameObject* object = Engine::Instantiate(*diamondTemplate, centre(diamond->row, diamond->col),
                                                             Engine::Quaternion::Identity());
            if (!object)
                continue;
            if (auto* piece = object->GetComponent<Model::BaseObject>())
                level_.listOfObj.push_back(piece);
            LockstepManager::SyncedSceneObject(object);
        }
    }
    Manager::Dbg::Trace("Map finish tick:" + std::to_string(LockstepManager::Ticks()) + " at time" +
                        LockstepManager::Time().ToString());
}

void MapBuilder::StepCharacters()
{
    Manager::Dbg::Trace("Players tick:" + std::to_string(LockstepManager::Ticks()) + " at time" +
                        LockstepManager::Time().ToString());
    // Computed again from row and col, so it equals StepMap's frame as long as groundData does not
    // change between the ticks.
    const LevelFrame frame = LevelFrame::Of(level_.groundData.row, level_.groundData.col);
    // A spawn cell is [row, col]. With fewer than two numbers the position falls back to a default
    // FixedVector2 instead of reading past the end.
    auto spawn = [&](const std::vector<int>& cell) {
        return cell.size() >= 2 ? frame.CellCentre(cell[0], cell[1]) : FixedVector2{};
    };
    const FixedVector2 firePosition = spawn(level_.groundData.fire_position);
    const FixedVector2 waterPosition = spawn(level_.groundData.water_position);
    level_.lastPositionFire = FixedVector3(firePosition);
    level_.lastPositionWater = FixedVector3(waterPosition);
    for (int i = 0; i < 2; ++i) {
        Player* player = level_.PlayerAt(i);
        if (!player)
            continue;
        if (player->physicsBody && player->physicsBody->body) {
            // The character's kind decides the position, not the player index, so either player
            // may be the Emberkid.
            player->physicsBody->body->SetPosition(player->isEmberkid ? firePosition : waterPosition);
            // y grows upward, so this is a small push down.
            player->physicsBody->body->ApplyForceToCenter({FixedNumber::Zero, FixedNumber::FromInt(-5)});
        }
        // Cleared even for a player without a body; from here on the player takes part in updates.
        player->ignoreUpdate = false;
    }
    if (Screens::CameraUI* hud = level_.Hud()) {
        // The fire panel is the default, and it stays so in single play. With two players the
        // panel follows the character that the local player owns.
        Screens::CameraUI::Show(hud->fireInfo, true);
        Screens::CameraUI::Show(hud->waterInfo, false);
        if (!MatchRoom::IsSinglePlay()) {
            const Lockstep::LockstepPlayerInfo local = LockstepManager::LocalPlayer();
            for (int i = 0; i < 2; ++i)
                if (Player* player = level_.PlayerAt(i); player && player->Owner().id == local.id) {
                    Screens::CameraUI::Show(hud->fireInfo, player->isEmberkid);
                    Screens::CameraUI::Show(hud->waterInfo, !player->isEmberkid);
                }
        }
    }

    // Outside the HUD check, so lives and hearts are taken over even when the level has no HUD.
    level_.progress.TakeLivesAndHearts(level_.liveOfRed, level_.liveOfBlue, level_.Hud());
}

void MapBuilder::StepDoors()
{
    Manager::Dbg::Trace("Door init at time" + LockstepManager::Time().ToString());
    const LevelFileSource& source = LevelBase::FileSource();
    const LevelFrame frame = LevelFrame::Of(level_.groundData.row, level_.groundData.col);
    // Returns null when the template is missing or the cell has fewer than two numbers. The
    // level's door pointer is then left as it was, and the other door is still tried.
    auto place = [&](const char* path, const std::vector<int>& cell) -> Engine::GameObject* {
        const auto doorTemplate = source.LoadTemplate(path);
        if (!doorTemplate || cell.size() < 2)
            return nullptr;
        return LockstepManager::SyncedInstantiate(*doorTemplate, frame.DoorPosition(cell[0], cell[1]),
                                                  FixedQuaternion::Identity());
    };
    if (Engine::GameObject* fire = place("Prefab/FireGate", level_.groundData.fire_finish)) {
        level_.fireDoor = fire->GetComponent<Model::FireDoor>();
        if (level_.fireDoor)
            level_.fireDoor->Init();
    }
    if (Engine::GameObject* water = place("Prefab/WaterGate", level_.groundData.water_finish)) {
        level_.waterDoor = water->GetComponent<Model::WaterDoor>();
        if (level_.waterDoor)
            level_.waterDoor->Init();
    }
}

} // namespace Brenso::Game::Level
