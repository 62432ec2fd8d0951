// Frame order with frame systems and shut-down order.
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace Brenso::Engine {

namespace {
// Probe and System append the names of their callbacks to this list, and the first test compares
// it as a whole to pin the order within a frame and during shutdown. The second test uses Probe as
// something to search for, across a scene change and while inactive, and then checks that quitting
// stops the frame loop.
std::vector<std::string> order;

struct Probe : Component {
    void Update() override { order.push_back("Update"); }
    void LateUpdate() override { order.push_back("LateUpdate"); }
    void OnApplicationQuit() override { order.push_back("Quit"); }
    void OnDestroy() override { order.push_back("OnDestroy"); }
};

struct System : FrameSystem {
    void BeginFrame() override { order.push_back("BeginFrame"); }
    void Render() override { order.push_back("Render"); }
    void EndFrame() override { order.push_back("EndFrame"); }
    void Shutdown() override { order.push_back("Shutdown"); }
};

class ApplicationTest : public Testing::EngineFixture {};
} // namespace

TEST_F(ApplicationTest, FrameRunsSystemsAroundTheUpdatesAndShutdownQuitsBeforeDestroying)
{
    order.clear();
    // The engine is handed the address of this local, so it has to be shut down before the test
    // returns.
    System system;
    Application::AddSystem(&system);
    GameObject::Create("probe")->AddComponent<Probe>();
    Dispatcher::Post([] { order.push_back("Posted"); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"BeginFrame", "Posted", "Update", "LateUpdate", "Render", "EndFrame"}));
    order.clear();
    Application::Shutdown();
    EXPECT_EQ(order, (std::vector<std::string>{"Quit", "OnDestroy", "Shutdown"}));
    SetUp(); // the fixture's TearDown expects a live application
}

// A system that, in its BeginFrame, removes one system and adds another: the removed one is not
// called again, not even later in the same pass, and the added one starts with the next pass.
TEST_F(ApplicationTest, SystemsRemovedOrAddedDuringAPassTakeEffectAtOnceAndNextPass)
{
    struct Named : FrameSystem {
        explicit Named(std::string n) : name(std::move(n)) {}
        void BeginFrame() override
        {
            order.push_back(name);
            if (onBegin)
                onBegin();
        }
        std::string name;
        std::function<void()> onBegin;
    };
    order.clear();
    Named first("first"), second("second"), third("third"), added("added");
    for (Named* system : {&first, &second, &third})
        Application::AddSystem(system);
    first.onBegin = [&] {
        Application::RemoveSystem(&third);
        Application::AddSystem(&added);
        Application::AddSystem(&added);
        first.onBegin = nullptr;
    };
    second.onBegin = [&] { Application::RemoveSystem(&second); };
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first", "added"}));
    Application::RemoveSystem(&first);
    Application::RemoveSystem(&added);
    order.clear();
    Frames(1);
    EXPECT_TRUE(order.empty());
}

// A system is skipped in the phases its type leaves alone, and only in those; one handed over as
// a bare FrameSystem takes every phase, whatever it overrides.
TEST_F(ApplicationTest, SystemsAreCalledInEveryPhaseTheyOverride)
{
    struct RenderOnly : FrameSystem {
        void Render() override { order.push_back("Render"); }
    };
    struct Derived : RenderOnly {
        void EndFrame() override { order.push_back("EndFrame"); }
    };
    order.clear();
    RenderOnly renderOnly;
    Derived derived;
    System bare;
    Application::AddSystem(&renderOnly);
    Application::AddSystem(&derived);
    Application::AddSystem(static_cast<FrameSystem*>(&bare));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"BeginFrame", "Render", "Render", "Render", "EndFrame", "EndFrame"}));
    for (FrameSystem* system : std::initializer_list<FrameSystem*>{&renderOnly, &derived, &bare})
        Application::RemoveSystem(system);
}

TEST_F(ApplicationTest, QuitStopsRunFramesAndFindObjectOfTypeSeesKeptObjects)
{
    auto* probe = GameObject::Create("kept")->AddComponent<Probe>();
    SceneManager::DontDestroyOnLoad(&probe->GetGameObject());
    // The new scene is empty, so the probe found after loading must be the one that was kept.
    WriteAsset("scenes/Next.json", R"({"objects": []})");
    SceneManager::LoadScene("Next");
    Frames(1);
    EXPECT_EQ(FindObjectOfType<Probe>(), probe);
    probe->GetGameObject().SetActive(false);
    // The default search skips inactive objects; passing true includes them.
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(true), probe);

    Application::Quit();
    // Read after Quit, so not even one of the five requested frames may be counted.
    const long long before = Time::FrameCount();
    Frames(5);
    EXPECT_EQ(Time::FrameCount(), before);
}

} // namespace Brenso::Engine
