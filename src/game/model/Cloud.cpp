/*
 * Switches a platform between solid and passable by turning its body's sensor flag on and off,
 * counted in lockstep ticks. Init filters the body and calls Setting, which applies the start
 * state at once; UpdateEvent then pushes characters, flips the state when the count is reached, or
 * else moves the sprite's alpha one step towards the current state.
 */
#include "game/model/Cloud.h"

#include "game/model/CollisionCategories.h"
#include "game/model/PieceFilter.h"
#include "game/model/Player.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Contact.h"
#include "platform/toolkit/Sprite.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(Cloud)

void Cloud::Describe(Engine::FieldSet<Cloud>& f)
{
    DescribeBase(f);
    f.Field("initState", &Cloud::initState)
        .Field("durationState", &Cloud::durationState)
        .Field("sprite", &Cloud::sprite);
}

void Cloud::Init()
{
    BaseObject::Init();
    PieceFilter::Apply(physicsBody, CollisionCategories::BUTTON, CollisionCategories::PlatformMask);
    Setting();
}

void Cloud::Setting()
{
    BaseObject::Setting();
    currentState = initState;
    Physics::Body* body = physicsBody ? physicsBody->body : nullptr;
    if (!body)
        return;
    // A passable cloud is a sensor, so contacts still report the characters inside without holding
    // them up.
    body->SetSensor(!currentState);
    SetAlpha(body->IsSensor() ? 0.0f : 1.0f);
}

void Cloud::SetAlpha(float alpha)
{
    if (Toolkit::Sprite* art = sprite.Get())
        art->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

void Cloud::PressCharactersInside()
{
    const Physics::Body* own = physicsBody ? physicsBody->body : nullptr;
    if (!own)
        return;
    // The force is applied once per contact, so a character with two touching sensor contacts gets
    // twice the push.
    const Physics::PhysicsVector2 press{FixedNumber::Zero, -FixedNumber::FromFloat(PRESS)};
    for (const Physics::Contact* contact : own->Contacts()) {
        if (!contact->IsTouching() || !contact->IsSensor())
            continue;
        Physics::Body* other = contact->GetOther(own);
        if (CharacterOf(PieceOf(other)))
            other->ApplyForceToCenter(press);
    }
}

void Cloud::UpdateEvent()
{
    BaseObject::UpdateEvent();
    PressCharactersInside();
    Physics::Body* body = physicsBody ? physicsBody->body : nullptr;
    // With durationState 3, three ticks raise count to 3 and the fourth flips the state; that tick
    // returns before the fade, which starts on the next one.
    if (count >= durationState) {
        currentState = !currentState;
        count = 0;
        if (body)
            body->SetSensor(!currentState);
        return;
    }
    ++count;
    // Art only, yet stepped with the tick so both devices fade alike.
    const Toolkit::Sprite* art = sprite.Get();
    if (!art)
        return;
    const FixedNumber step = FixedNumber::FromFloat(FADE_STEP);
    const FixedNumber alpha = FixedNumber::FromFloat(art->GetColor().a);
    // At 0.05 a tick a full fade takes about 20 ticks; the clamp then holds alpha at 0 or 1.
    const FixedNumber next =
        FixedNumber::Clamp(currentState ? alpha + step : alpha - step, FixedNumber::Zero, FixedNumber::One);
    SetAlpha(next.ToFloat());
}

} // namespace Brenso::Game::Model
