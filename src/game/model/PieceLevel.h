// The level match as the pieces see it: the shared level state they read and write and the
// lockstep operations of the match they start. The level runtime implements it and registers
// itself here while it lives (the same object as LevelBase::Instance), so the pieces depend on no
// level code.
#pragma once

#include <functional>
#include <memory>

#include "game/model/TypeColor.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/fixed/FixedNumber.h"
#include "platform/fixed/FixedVector3.h"
#include "platform/lockstep/LockstepPlayerInfo.h"
#include "platform/lockstep/LockstepRoutine.h"

namespace Brenso::Render {
class Material;
}

namespace Brenso::Game::Model {

class PieceLevel {
public:
    virtual ~PieceLevel() = default;

    // The level of the scene, or null outside a level.
    static PieceLevel* Instance() { return instance_; }
    static void SetInstance(PieceLevel* level) { instance_ = level; }

    // ---- diamonds, read by the doors and counted up by the diamonds
    virtual int TotalRedDiamond() const = 0;
    virtual int TotalBlueDiamond() const = 0;
    virtual int CollectedRedDiamond() const = 0;
    virtual int CollectedBlueDiamond() const = 0;
    virtual void SetCollectedRed(int value) = 0;
    virtual void SetCollectedBlue(int value) = 0;

    // ---- characters
    // Where the fire (or the water) character comes back after a death: a checkpoint it touched.
    virtual void SetLastPosition(bool isFire, FixedVector3 position) = 0;
    // A character died: queues its revive, or ends the match when it has no lives left.
    virtual void SaveStateToRevive(const Lockstep::LockstepPlayerInfo& player, bool isFire) = 0;

    // ---- light beams
    // How far a beam reaches from its emitter and after each mirror: the level's width plus its
    // height in world units, the same on every device of a match whatever its window.
    virtual FixedNumber BeamReach() const = 0;
    // How beams are drawn (art only): the line material, its width in pixels and the colour of
    // each piece colour.
    virtual std::shared_ptr<Render::Material> LineMaterial() const = 0;
    virtual int LineWidth() const = 0;
    virtual Engine::Color PieceColor(TypeColor color) const = 0;

    // ---- art of the pieces
    // The material of rope lines (the pulley recolours it) and their width in screen pixels.
    virtual std::shared_ptr<Render::Material> RopeMaterial() = 0;
    virtual int RopeWidth() const = 0;

    // ---- the lockstep match
    // The last simulated tick (inside a tick: the one before it).
    virtual int Ticks() const = 0;
    // The length of one tick in simulated seconds.
    virtual FixedNumber DeltaTime() const = 0;
    virtual void SyncedStartRoutine(Lockstep::LockstepRoutine routine) = 0;
    virtual void SyncedDestroy(Engine::GameObject* object) = 0;

private:
    static inline PieceLevel* instance_ = nullptr;
};

} // namespace Brenso::Game::Model
