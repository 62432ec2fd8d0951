// A component found once is the one GetComponent would find now, whatever happened to the object
// since: its component destroyed and replaced, another object asked about, none there at first.
#include "game/model/FoundComponent.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/GameObject.h"

using namespace Brenso;
using namespace Brenso::Game::Model;
using Found = FoundComponent<PhysicsBodyComponent>;

TEST(FoundComponent, AlwaysGivesWhatGetComponentGivesNow)
{
    struct Objects {
        Engine::GameObject* first;
        Engine::GameObject* second;
        Engine::GameObject* asked; // the object Of is asked about after the change
    };
    // Each change also receives the finder, so that a case can ask it in the middle of its change.
    const struct {
        const char* what;
        std::function<void(Objects&, Found&)> change;
    } cases[] = {
        {"nothing changed", [](Objects&, auto&) {}},
        {"its component destroyed",
         [](Objects& o, Found&) { Engine::DestroyImmediate(o.first->GetComponent<PhysicsBodyComponent>()); }},
        {"its component destroyed and another added",
         [](Objects& o, Found& found) {
             // The finder still remembers the destroyed component at this point and must not hand
             // it out once the new one is there.
             Engine::DestroyImmediate(o.first->GetComponent<PhysicsBodyComponent>());
             o.first->AddComponent<PhysicsBodyComponent>();
         }},
        {"a second one added behind it", [](Objects& o, Found&) { o.first->AddComponent<PhysicsBodyComponent>(); }},
        {"another object asked about", [](Objects& o, Found&) { o.asked = o.second; }},
        {"no object asked about", [](Objects& o, Found&) { o.asked = nullptr; }},
        {"an object that had none gets one",
         [](Objects& o, Found& found) {
             o.asked = Engine::GameObject::Create("Bare");
             // Asking now makes the finder meet an object without a component. That empty answer
             // must not be kept once one is added.
             EXPECT_EQ(found.Of(o.asked), nullptr);
             o.asked->AddComponent<PhysicsBodyComponent>();
         }},
    };
    for (const auto& c : cases) {
        Objects objects{Engine::GameObject::Create("First"), Engine::GameObject::Create("Second"), nullptr};
        objects.first->AddComponent<PhysicsBodyComponent>();
        objects.second->AddComponent<PhysicsBodyComponent>();
        objects.asked = objects.first;
        // A new finder for each case, so nothing found in an earlier case carries over.
        Found found;
        // This first question has to come before the change. Without it the finder would have
        // nothing remembered that could be out of date.
        ASSERT_EQ(found.Of(objects.first), objects.first->GetComponent<PhysicsBodyComponent>()) << c.what;
        c.change(objects, found);
        // Asked of the object directly after the change, so the expectation never depends on the
        // finder. With no object there is nothing to ask, and null is expected.
        const PhysicsBodyComponent* expected =
            objects.asked ? objects.asked->GetComponent<PhysicsBodyComponent>() : nullptr;
        EXPECT_EQ(found.Of(objects.asked), expected) << c.what;
        Engine::DestroyImmediate(objects.first);
        Engine::DestroyImmediate(objects.second);
    }
}
