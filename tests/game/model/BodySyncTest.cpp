// A body's pose reaches its scene object on every copy, also after copies that found nothing to
// do: a resting body that is moved or stepped, a parent that moves, an object placed by hand,
// whether or not other bodies of the world moved meanwhile.
#include <gtest/gtest.h>

#include <functional>

#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/StandaloneWorld.h"

using namespace Brenso;
using namespace Brenso::Game::Model;

namespace {

struct Synced {
    Engine::GameObject* parent;
    Engine::GameObject* object;
    PhysicsBodyComponent* body;
};

// A static body on an object below a parent, copied often enough to rest.
Synced MakeSynced()
{
    Physics::StandaloneWorld::Reset();
    Synced s{Engine::GameObject::Create("Parent"), Engine::GameObject::Create("Piece"), nullptr};
    s.parent->GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
    s.object->GetTransform().SetParent(&s.parent->GetTransform(), false);
    s.object->GetTransform().SetPosition({3.0f, 4.0f, 5.0f});
    s.body = s.object->AddComponent<PhysicsBodyComponent>();
    s.body->isInLockstep = false;
    s.body->Type = Physics::BodyType::Static;
    s.body->Init();
    for (int i = 0; i < 3; ++i)
        s.body->UpdatePosition();
    return s;
}

// The body gives the place in the plane and the angle; the object keeps its own depth.
void ExpectAtBody(const Synced& s, float depth, const char* what)
{
    const Engine::Vector3 at = s.object->GetTransform().Position();
    const Physics::Body& body = *s.body->body;
    EXPECT_NEAR(at.x, body.Position().X.ToFloat(), 1e-4f) << what;
    EXPECT_NEAR(at.y, body.Position().Y.ToFloat(), 1e-4f) << what;
    EXPECT_NEAR(at.z, depth, 1e-4f) << what;
    const float degrees = s.object->GetTransform().EulerAngles().z;
    const float expected = (body.Angle() * FixedNumber::Rad2Deg).ToFloat();
    EXPECT_NEAR(PhysicsBodyComponent::ClampDegree(degrees), PhysicsBodyComponent::ClampDegree(expected), 1e-2f) << what;
}

TEST(BodySync, FollowsEveryChangeAfterTheBodyRested)
{
    const struct {
        const char* what;
        float depth;
        std::function<void(Synced&)> change;
    } cases[] = {
        {"body moved", 5.0f,
         [](Synced& s) {
             s.body->body->SetPosition({FixedNumber::FromInt(-7), FixedNumber::FromInt(2)});
         }},
        {"body stepped", 5.0f,
         [](Synced& s) {
             s.body->body->SetType(Physics::BodyType::Dynamic);
             s.body->body->SetLinearVelocity({FixedNumber::FromInt(3), FixedNumber::FromInt(1)});
             s.body->body->SetAngularVelocity(FixedNumber::FromInt(2));
             Physics::StandaloneWorld::Get().Step(FixedNumber::FromFloat(1.0f / 30.0f));
         }},
        // A copy after another body's move still finds this one's next move.
        {"another body moved, then this one", 5.0f,
         [](Synced& s) {
             Physics::BodyDef def;
             Physics::Body* other = Physics::StandaloneWorld::Get().CreateBody(def);
             other->SetPosition({FixedNumber::FromInt(8), FixedNumber::FromInt(8)});
             s.body->UpdatePosition();
             s.body->body->SetPosition({FixedNumber::FromInt(-2), FixedNumber::FromInt(5)});
         }},
        {"another body moved as the object was placed by hand", 1.0f,
         [](Synced& s) {
             Physics::BodyDef def;
             Physics::StandaloneWorld::Get().CreateBody(def)->SetAngle(FixedNumber::One);
             s.object->GetTransform().SetLocalPosition({-5.0f, 2.0f, 1.0f});
         }},
        // A fresh body has the stamp the old one had when it never moved.
        {"body replaced by another", 5.0f,
         [](Synced& s) {
             Physics::BodyDef def;
             def.Type = Physics::BodyType::Static;
             def.Position = {FixedNumber::FromInt(6), FixedNumber::FromInt(-1)};
             def.Angle = FixedNumber::FromFloat(0.75f);
             s.body->SetBody(Physics::StandaloneWorld::Get().CreateBody(def));
         }},
        {"body turned", 5.0f,
         [](Synced& s) { s.body->body->SetTransform(s.body->body->Position(), FixedNumber::FromFloat(0.5f)); }},
        {"parent moved", 5.0f,
         [](Synced& s) {
             s.parent->GetTransform().SetPosition({-4.0f, 6.0f, 0.0f});
         }},
        {"parent turned", 5.0f,
         [](Synced& s) {
             s.parent->GetTransform().SetEulerAngles({0.0f, 0.0f, 30.0f});
         }},
        {"object placed by hand", 3.0f,
         [](Synced& s) {
             s.object->GetTransform().SetLocalPosition({9.0f, 9.0f, 3.0f});
         }},
        {"object turned by hand", 5.0f,
         [](Synced& s) {
             s.object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
         }},
        // A body that moves without turning keeps the last copy's rotation only while nothing
        // else turned the object.
        {"body moved as the parent turned", 5.0f,
         [](Synced& s) {
             s.body->body->SetPosition({FixedNumber::FromInt(1), FixedNumber::FromInt(-3)});
             s.parent->GetTransform().SetEulerAngles({0.0f, 0.0f, -60.0f});
         }},
        {"body moved as the object was turned by hand", 5.0f,
         [](Synced& s) {
             s.body->body->SetPosition({FixedNumber::FromInt(1), FixedNumber::FromInt(-3)});
             s.object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
         }},
    };
    for (const auto& c : cases) {
        Synced s = MakeSynced();
        ExpectAtBody(s, 5.0f, "at rest");
        c.change(s);
        s.body->UpdatePosition();
        ExpectAtBody(s, c.depth, c.what);
    }
}

} // namespace
