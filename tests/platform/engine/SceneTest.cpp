// Scene loading: next-frame single mode, teardown before wake, kept objects, broken files.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Engine {

namespace {
// Lifecycle calls in the order they happen, across objects and scenes. It is shared by the tests,
// so SetUp clears it.
std::vector<std::string> events;

// Records its lifecycle calls under an id read from the scene file. The id has to be filled in
// before Awake, or the trace would show ".Awake" without a name.
class Tracer : public Component {
public:
    std::string id;
    static void Describe(FieldSet<Tracer>& f) { f.Field("id", &Tracer::id); }
    void Awake() override { events.push_back(id + ".Awake"); }
    void Start() override { events.push_back(id + ".Start"); }
    void OnDisable() override { events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { events.push_back(id + ".OnDestroy"); }
};
BRENSO_REGISTER_COMPONENT(Tracer)

// Points at another object by path, to show where references resolve.
class Pointer : public Component {
public:
    Ref<GameObject> target;
    static void Describe(FieldSet<Pointer>& f) { f.Field("target", &Pointer::target); }
};
BRENSO_REGISTER_COMPONENT(Pointer)

std::string SceneFile(int buildIndex, const std::vector<std::string>& ids)
{
    // Each entry gets one object with a single Tracer of the same name, and the comma goes in
    // front of every entry but the first. For (2, {"l1"}) the result has buildIndex 2 and one
    // object l1 whose Tracer has the id "l1".
    std::string objects;
    for (const auto& id : ids)
        objects += std::string(objects.empty() ? "" : ",") + R"({"name": ")" + id +
                   R"(", "components": [{"type": "Tracer", "fields": {"id": ")" + id + R"("}}]})";
    return R"({"buildIndex": )" + std::to_string(buildIndex) + R"(, "objects": [)" + objects + "]}";
}

class SceneTest : public Testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        events.clear();
        WriteAsset("scenes/Menu.json", SceneFile(1, {"m1", "m2"}));
        WriteAsset("scenes/Level.json", SceneFile(2, {"l1"}));
    }
};
using Lines = std::vector<std::string>;
} // namespace

TEST_F(SceneTest, LoadHappensNextFrameAndTearsDownTheOldSceneBeforeTheNewWakes)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    // The immediate load wakes objects in file order but starts none of them; Start waits for the
    // next frame.
    EXPECT_EQ(events, (Lines{"m1.Awake", "m2.Awake"}));
    // Lets the pending Start calls happen now, so that after the clear the trace holds nothing but
    // the scene change.
    Frames(1);
    events.clear();

    std::string loaded;
    SceneManager::AddSceneLoaded([&](const std::string& name) { loaded = name; });
    SceneManager::LoadScene("Level");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu") << "single-mode loads wait for the next frame";
    EXPECT_TRUE(events.empty());
    Frames(1);
    // Each old object is disabled and then destroyed before the next one, and the whole old scene
    // is gone before l1 wakes. The new object also gets its Start within that same frame.
    EXPECT_EQ(events, (Lines{"m1.OnDisable", "m1.OnDestroy", "m2.OnDisable", "m2.OnDestroy", "l1.Awake", "l1.Start"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 2);
    EXPECT_EQ(loaded, "Level");
    EXPECT_EQ(GameObject::Find("m1"), nullptr);
}

TEST_F(SceneTest, KeptObjectsAndTheirChildrenSurviveLoads)
{
    SceneManager::LoadSceneNow("Menu");
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* child = GameObject::Create("child", &keeper->GetTransform());
    SceneManager::DontDestroyOnLoad(child); // applies to the root
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // raw pointer to m1 could not be used.
    Ref<GameObject> m1(GameObject::Find("m1"));
    SceneManager::LoadScene("Level");
    Frames(1);
    EXPECT_FALSE(m1);
    // Comparing pointers shows that the very same objects survived, not new ones with equal names.
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(GameObject::Find("child"), child);
    EXPECT_NE(GameObject::Find("l1"), nullptr);
}

TEST_F(SceneTest, AnEntryCanStandForATemplateWithItsOwnNameAndPose)
{
    // The template's reference is a path below its own root; the scene's reference reaches into
    // the placed template by the entry's name.
    WriteAsset("Prefab/Panel.json",
               R"({"name": "Panel", "components": [{"type": "Pointer", "fields": {"target": "Label"}}],
        "children": [{"name": "Label", "components": [{"type": "Tracer", "fields": {"id": "label"}}]}]})");
    WriteAsset("scenes/Hud.json", R"({"objects": [
        {"template": "Prefab/Panel", "name": "LeftPanel", "position": [2.0, 3.0, 0.0]},
        {"name": "Owner", "components": [{"type": "Pointer", "fields": {"target": "LeftPanel/Label"}}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Hud"));
    GameObject* panel = GameObject::Find("LeftPanel");
    ASSERT_NE(panel, nullptr);
    // The entry's name replaces the template's own, so nothing called Panel may be found.
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_FLOAT_EQ(panel->GetTransform().Position().x, 2.0f);
    GameObject* label =
        panel->GetTransform().Find("Label") ? &panel->GetTransform().Find("Label")->GetGameObject() : nullptr;
    ASSERT_NE(label, nullptr);
    // "Label" is looked up below the placed root, so the reference holds although that root is now
    // called LeftPanel.
    EXPECT_EQ(panel->GetComponent<Pointer>()->target.Get(), label);
    EXPECT_EQ(GameObject::Find("Owner")->GetComponent<Pointer>()->target.Get(), label);
    // Only Awake, as no frame has run since the load; a single entry also shows that the template
    // was built once.
    EXPECT_EQ(events, (Lines{"label.Awake"}));

    WriteAsset("scenes/BadHud.json", R"({"objects": [{"template": "Prefab/Nowhere"}]})");
    // Drops earlier lines so that the count below covers this load alone.
    log_.clear();
    EXPECT_FALSE(SceneManager::LoadSceneNow("BadHud"));
    EXPECT_EQ(CountLog(Log::Level::Error, "Prefab/Nowhere"), 1);
}

TEST_F(SceneTest, MissingOrBrokenSceneLogsAndLeavesAnEmptyScene)
{
    // Cut off after a complete first object, so a loader that built objects while reading would
    // leave "x" behind.
    WriteAsset("scenes/Broken.json", R"({"objects": [ {"name": "x"}, )");
    // Gives the first failing load a populated scene to replace: m1 must be gone even though
    // nothing takes its place.
    SceneManager::LoadSceneNow("Menu");
    for (const char* name : {"Nowhere", "Broken"}) {
        log_.clear();
        EXPECT_FALSE(SceneManager::LoadSceneNow(name));
        EXPECT_EQ(CountLog(Log::Level::Error, std::string("Cannot load scene ") + name), 1);
        // The failed scene still becomes the active one by name, although the call returned false.
        EXPECT_EQ(SceneManager::ActiveSceneName(), name);
        EXPECT_EQ(GameObject::Find("m1"), nullptr);
    }
}

} // namespace Brenso::Engine
