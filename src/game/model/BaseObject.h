// BaseObject: base of every level piece and both characters. A lockstep behaviour bound to one
// fixed-point body; pieces add their behaviour through seven hooks, run in the lockstep callbacks
// (never on the frame clock).
#pragma once

#include <vector>

#include "game/model/CharacterList.h"
#include "game/model/TypeColor.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Vector3.h"
#include "platform/fixed/FixedNumber.h"
#include "platform/lockstep/LockstepBehaviour.h"
#include "platform/physics/Body.h"

namespace Brenso::Game::Model {

class PhysicsBodyComponent;
class Player;

class BaseObject : public Lockstep::LockstepBehaviour {
public:
    int idObject = 0;
    PhysicsBodyComponent* physicsBody = nullptr;
    Engine::Vector3 initPosition;
    FixedNumber initRotation;
    Physics::BodyType initBodyType = Physics::BodyType::Dynamic;
    bool isSensor = false;
    bool isBullet = false;
    bool existedBody = true;
    bool isMirror = false;
    bool canDraw = false;
    TypeColor color = TypeColor::White;
    TypeColor mirrorColor = TypeColor::White;
    std::vector<Engine::Vector3> listPoint;

    template <class Self> static void DescribeBase(Engine::FieldSet<Self>& f)
    {
        f.Field("idObject", &BaseObject::idObject)
            .Field("initBodyType", &BaseObject::initBodyType)
            .Field("isSensor", &BaseObject::isSensor)
            .Field("isBullet", &BaseObject::isBullet)
            .Field("existedBody", &BaseObject::existedBody)
            .Field("isMirror", &BaseObject::isMirror);
    }

    virtual void Setting() {}
    virtual void Restart();
    virtual void RemovePhysicsBody();
    virtual void Init();
    virtual void AwakeEvent() {}
    virtual void StartEvent();
    virtual void UpdateEvent();

    Engine::Vector3 InitPosition() const { return initPosition; }

    void Awake() override { AwakeEvent(); }
    void OnLockstepStart() override { StartEvent(); }
    void OnLockstepUpdate() override { UpdateEvent(); }

    // The piece on the other side of a body's user data, or null.
    static BaseObject* PieceOf(const Physics::Body* body);
    // The character a piece is, or null: what dynamic_cast<Player*> gives, without its search.
    static Player* CharacterOf(const BaseObject* piece) { return piece ? piece->character_ : nullptr; }
    // The characters of this tick's contacts of the piece's body: touching, enabled (sensor
    // contacts included), other body a character; one entry per contact, in contact-list order.
    CharacterList TouchingCharacters() const;
    // The same for any body (a piece's second body: the hammer's head).
    static CharacterList CharactersTouching(const Physics::Body* body);

protected:
    // Set by the character itself.
    Player* character_ = nullptr;
};

} // namespace Brenso::Game::Model
