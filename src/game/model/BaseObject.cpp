/*
 * Ties a level piece to its physics body. Init records the start pose, gets or adds the body
 * component, fills in its settings and hands it to the physics manager; StartEvent runs it when
 * existedBody is set, and UpdateEvent then updates the position each lockstep tick. The body's
 * user data leads back to the piece, which is how contacts become characters.
 */
#include "game/model/BaseObject.h"

#include "game/model/Player.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/lockstep/LockstepPhysicsManager.h"
#include "platform/physics/Contact.h"

namespace Brenso::Game::Model {

// The recorded pose must be back on the transform before Init, since Init records whatever pose it
// finds there as the new start.
void BaseObject::Restart()
{
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(initPosition);
    const Engine::Vector3 euler = transform.EulerAngles();
    transform.SetEulerAngles({euler.x, euler.y, initRotation.ToFloat()});
    Init();
}

void BaseObject::RemovePhysicsBody()
{
    if (physicsBody) {
        Engine::Destroy(physicsBody);
        // With the pointer null, UpdateEvent does nothing and TouchingCharacters returns an empty
        // list.
        physicsBody = nullptr;
    }
}

void BaseObject::Init()
{
    Engine::Transform& transform = GetTransform();
    initPosition = transform.Position();
    initRotation = FixedNumber::FromFloat(transform.EulerAngles().z);
    physicsBody = GetGameObject().GetOrAddComponent<PhysicsBodyComponent>();
    physicsBody->Type = initBodyType;
    physicsBody->isSensor = isSensor;
    physicsBody->isBullet = isBullet;
    // Stored as BaseObject whatever the derived class, because PieceOf reads it back as that type.
    if (physicsBody->body)
        physicsBody->body->SetUserData(Physics::UserData::Of<BaseObject>(this));
    if (Lockstep::LockstepPhysicsManager* manager = Lockstep::LockstepPhysicsManager::Current())
        manager->AddBody(physicsBody);
}

void BaseObject::StartEvent()
{
    if (existedBody)
        Init();
}

void BaseObject::UpdateEvent()
{
    if (physicsBody)
        physicsBody->UpdatePosition();
}

BaseObject* BaseObject::PieceOf(const Physics::Body* body)
{
    return body ? body->GetUserData().As<BaseObject>() : nullptr;
}

CharacterList BaseObject::TouchingCharacters() const
{
    return CharactersTouching(physicsBody ? physicsBody->body : nullptr);
}

CharacterList BaseObject::CharactersTouching(const Physics::Body* own)
{
    CharacterList players;
    if (!own)
        return players;
    for (const Physics::Contact* contact : own->Contacts()) {
        if (!contact->IsTouching() || !contact->IsEnabled())
            continue;
        if (Player* player = CharacterOf(PieceOf(contact->GetOther(own))))
            players.push_back(player);
    }
    return players;
}

} // namespace Brenso::Game::Model
