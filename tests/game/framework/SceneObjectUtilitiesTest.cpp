// Bounded stack, component helpers and the sorting-layer setter.
#include <vector>

#include "tests/platform/engine/EngineFixture.h"
#include "game/framework/MaxStack.h"
#include "game/framework/SceneObjectExtensions.h"
#include "game/framework/SetSortingLayer.h"
#include "platform/engine/Renderer.h"

namespace Brenso::Game::Utils {

namespace {
using Engine::GameObject;

// Copies the stack in iteration order, which runs from the newest item to the oldest, so the
// expected lists below read from the top down.
template <class T> std::vector<T> Items(const MaxStack<T>& stack) { return std::vector<T>(stack.begin(), stack.end()); }

class Marker : public Engine::Component {};
// Adds nothing of its own, so the layer and order read back in the last test are those the
// Renderer base holds.
class FakeRenderer : public Engine::Renderer {};

class UtilitiesTest : public Engine::Testing::EngineFixture {};
} // namespace

TEST(MaxStack, KeepsTheNewestItemsUpToItsLimit)
{
    MaxStack<std::string> stack(3);
    stack.Push("first");
    stack.Push("second");
    EXPECT_EQ(Items(stack), (std::vector<std::string>{"second", "first"})) << "below the limit nothing is dropped";
    stack.Push("third");
    stack.Push("fourth");
    EXPECT_EQ(stack.Count(), 3);
    // Four pushes against a limit of 3 drop the oldest item from the bottom: "first" goes and the
    // other three keep their order.
    EXPECT_EQ(Items(stack), (std::vector<std::string>{"fourth", "third", "second"}));
    EXPECT_TRUE(stack.IsTop("fourth"));
    EXPECT_TRUE(stack.Contains("second"));
    EXPECT_FALSE(stack.Contains("first"));
    EXPECT_EQ(stack.Peek(), "fourth");
    EXPECT_EQ(stack.Pop(), "fourth");
    EXPECT_EQ(stack.Count(), 2);
    stack.Clear();
    // On an empty stack IsTop answers false, while Pop and Peek throw.
    EXPECT_FALSE(stack.IsTop("third"));
    EXPECT_THROW(stack.Pop(), std::out_of_range);
    EXPECT_THROW(stack.Peek(), std::out_of_range);
}

TEST_F(UtilitiesTest, GetOrAddReturnsTheExistingComponentOrAddsOne)
{
    GameObject* o = GameObject::Create("o");
    Marker* added = SceneObjectExtensions::getOrAddComponent<Marker>(*o);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(SceneObjectExtensions::getOrAddComponent<Marker>(*o), added);
    // The same pointer twice is not enough; the count shows that the second call did not attach
    // another marker.
    EXPECT_EQ(o->GetComponents<Marker>().size(), 1u);
}

TEST_F(UtilitiesTest, ChildrenExceptParentSkipsTheObjectAndInactiveBranches)
{
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->GetTransform());
    GameObject* b = GameObject::Create("b", &a->GetTransform());
    GameObject* hidden = GameObject::Create("hidden", &root->GetTransform());
    // The tree is root > a > b with hidden beside a. Each object carries a marker, so whatever is
    // absent from the result was filtered out and not merely lacking a component.
    for (GameObject* o : {root, a, b, hidden})
        o->AddComponent<Marker>();
    hidden->SetActive(false);
    // The vectors are compared in order, so a parent's marker must come before its child's.
    EXPECT_EQ(SceneObjectExtensions::getComponentsInChildrenExceptParent<Marker>(*root),
              (std::vector<Marker*>{a->GetComponent<Marker>(), b->GetComponent<Marker>()}));
}

TEST_F(UtilitiesTest, DestroyNewDestroysAtOnce)
{
    Engine::Ref<GameObject> o(GameObject::Create("o"));
    // No frame runs between this call and the check, so a destruction put off to the end of the
    // frame would leave the reference set and fail.
    SceneObjectExtensions::DestroyNew(o.Get());
    EXPECT_FALSE(o);
}

TEST_F(UtilitiesTest, SortingLayerIsAppliedAtStartOnlyWhenThereIsARenderer)
{
    GameObject* drawn = GameObject::Create("drawn");
    auto* renderer = drawn->AddComponent<FakeRenderer>();
    auto* setter = drawn->AddComponent<SetSortingLayer>();
    setter->sortingLayerName = "UI";
    setter->sortingOrder = 12;
    EXPECT_EQ(renderer->SortingLayerName(), "Default") << "nothing before the start";
    // A setter without a renderer goes through the same frame: it must neither fail nor add a
    // renderer to its object.
    GameObject* bare = GameObject::Create("bare");
    bare->AddComponent<SetSortingLayer>()->sortingLayerName = "UI";
    Frames(1);
    EXPECT_EQ(renderer->SortingLayerName(), "UI");
    EXPECT_EQ(renderer->SortingOrder(), 12);
    EXPECT_EQ(bare->GetComponent<Engine::Renderer>(), nullptr);
}

} // namespace Brenso::Game::Utils
