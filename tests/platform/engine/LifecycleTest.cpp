// Callback order of components made by code and by templates, deferred and immediate destroy,
// weak handles and exceptions out of callbacks.
#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

namespace Brenso::Engine {

namespace {
// Checks the order of engine callbacks by having components write "label.Callback" lines into one
// shared journal. Tests build objects in code or from JSON templates, step the engine with Frames
// and compare what Take returns with the expected lines. Take also empties the journal, so a
// comparison covers just what happened since the previous Take, and a bare call to it throws away
// the lines of the set-up. The journal outlives a single test, which is why SetUp clears it.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    // Set after AddComponent, a label comes too late for Awake and OnEnable on an active object,
    // which are noted as "r". A template's label is in place before Awake.
    std::string label = "r";
    bool destroyOnAwake = false;
    bool throwOnUpdate = false;
    float speed = 0.0f;
    Ref<GameObject> target;
    Ref<Recorder> peer;

    // Names the fields a template may set. throwOnUpdate is not among them, so it can be set from
    // code only. The two Ref fields are written as object paths in the template.
    template <class Self> static void Describe(FieldSet<Self>& f)
    {
        f.Field("label", &Recorder::label)
            .Field("destroyOnAwake", &Recorder::destroyOnAwake)
            .Field("speed", &Recorder::speed)
            .Field("target", &Recorder::target)
            .Field("peer", &Recorder::peer);
    }

    void Awake() override
    {
        // Noted before the object is destroyed, so the journal shows that Awake ran even on an
        // object that goes no further.
        Note("Awake");
        if (destroyOnAwake)
            Destroy(&GetGameObject());
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        // Noted before the throw, so an update that fails still leaves its line.
        Note("Update");
        if (throwOnUpdate)
            throw std::runtime_error("boom");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) { journal.push_back(label + "." + what); }
};
// Lets templates create a Recorder by its type name. FixedOnly, InheritsAll and NoFrameCallbacks
// have no such line, as the tests add them from code.
BRENSO_REGISTER_COMPONENT(Recorder)

// Per-frame callbacks declared at different depths: the frame loop must find every override,
// whichever class in the chain declares it.
class FixedOnly : public Component {
public:
    void FixedUpdate() override { journal.push_back("fixed.FixedUpdate"); }
};
// Has one per-frame callback from its base and one of its own, so looking only at the most derived
// class would miss FixedUpdate.
class LateThroughBase : public FixedOnly {
public:
    void LateUpdate() override { journal.push_back("late.LateUpdate"); }
};
// Declares no callback itself; what runs on it comes from Recorder.
class InheritsAll : public Recorder {};
// Start is its only callback, so it must be started even though it takes no part in the per-frame
// ones.
class NoFrameCallbacks : public Component {
public:
    void Start() override { journal.push_back("none.Start"); }
};
BRENSO_REGISTER_COMPONENT(LateThroughBase)

// Stops its own Update after the second one.
class UpdatesTwice : public Recorder {
public:
    int updates = 0;
    void Update() override
    {
        Recorder::Update();
        // Called from within Update, so the stop takes effect while the engine is still going
        // through that frame's updates.
        if (++updates == 2)
            StopUpdates();
    }
};

class LifecycleTest : public Testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        journal.clear();
    }
    static std::vector<std::string> Take()
    {
        auto out = journal;
        journal.clear();
        return out;
    }
};
using Lines = std::vector<std::string>;
} // namespace

TEST_F(LifecycleTest, AddedComponentWakesAtOnceStartsBeforeFirstUpdateAndDestroysAtFrameEnd)
{
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>();
    // Both callbacks have run by the time AddComponent returns; Start waits for the next frame.
    EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable"}));
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));

    Ref<GameObject> handle(o);
    Destroy(o);
    EXPECT_TRUE(handle) << "destroy is deferred to the end of the frame";
    // The object marked for destruction gets no further Update or LateUpdate in this frame, just
    // the two closing callbacks.
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(GameObject::Find("o"), nullptr);
}

TEST_F(LifecycleTest, EveryOverriddenFrameCallbackRunsWhereverItIsDeclared)
{
    GameObject* object = GameObject::Create("object");
    object->AddComponent<FixedOnly>();
    object->AddComponent<InheritsAll>()->label = "inherited";
    object->AddComponent<NoFrameCallbacks>();
    // Made from a file: through the registry, with its LateUpdate one class below its FixedUpdate.
    WriteAsset("Prefab/Late.json", R"({"name": "Late", "components": [ {"type": "LateThroughBase"} ]})");
    Instantiate("Prefab/Late", Vector3{}, Quaternion{});
    // Drops the Awake and OnEnable lines of the set-up.
    Take();
    // One frame of 1/50 s is one fixed step at 0.02 s.
    Frames(1, 0.02f);
    const Lines ran = Take();
    // Counts lines instead of comparing the whole list, as the order between different components
    // is not the point here.
    auto count = [&](const std::string& line) { return std::count(ran.begin(), ran.end(), line); };
    EXPECT_EQ(count("fixed.FixedUpdate"), 2) << "from FixedOnly and from LateThroughBase";
    EXPECT_EQ(count("late.LateUpdate"), 1);
    EXPECT_EQ(count("inherited.Update"), 1);
    EXPECT_EQ(count("inherited.LateUpdate"), 1);
    EXPECT_EQ(count("none.Start"), 1);
}

TEST_F(LifecycleTest, AComponentThatStopsItsUpdatesKeepsItsOtherCallbacksAndOthersKeepTheirs)
{
    GameObject* o = GameObject::Create("o");
    o->AddComponent<UpdatesTwice>()->label = "stops";
    o->AddComponent<Recorder>()->label = "goes on";
    Take();
    Frames(4);
    const Lines ran = Take();
    auto count = [&](const std::string& line) { return std::count(ran.begin(), ran.end(), line); };
    EXPECT_EQ(count("stops.Update"), 2);
    EXPECT_EQ(count("stops.LateUpdate"), 4);
    EXPECT_EQ(count("goes on.Update"), 4);
    // Stopped in the middle of a frame's updates: the next component still updates in that frame.
    EXPECT_EQ(Lines(ran.begin(), ran.begin() + 8),
              (Lines{"stops.Start", "goes on.Start", "stops.Update", "goes on.Update", "stops.LateUpdate",
                     "goes on.LateUpdate", "stops.Update", "goes on.Update"}));
}

TEST_F(LifecycleTest, ObjectDestroyedWhileWakingNeverStartsOrUpdates)
{
    // A kept service's later copy destroys its own object when it wakes; nothing of it may run on.
    WriteAsset("Prefab/Copy.json", R"({"name": "Copy",
      "components": [ {"type": "Recorder", "fields": {"label": "copy", "destroyOnAwake": true}},
                      {"type": "Recorder", "fields": {"label": "sibling"}} ],
      "children": [ {"name": "Child", "components": [ {"type": "Recorder", "fields": {"label": "child"}} ]} ]})");
    // A bystander whose lines show that the frames did run and where in them the destroyed copy's
    // OnDestroy falls.
    GameObject::Create("other")->AddComponent<Recorder>();
    Instantiate("Prefab/Copy", Vector3{}, Quaternion{});
    Frames(2);
    // The copy destroys its object in its first Awake, so its sibling and the child below never
    // wake and leave no line. The copy itself was never enabled: it gets OnDestroy at the end of
    // the first frame, with no OnDisable before it.
    EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable", "copy.Awake", "r.Start", "r.Update", "r.LateUpdate",
                             "copy.OnDestroy", "r.Update", "r.LateUpdate"}));
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnlyAndDisablesWithItsParent)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->GetTransform());
    // Done before the component is added; under an active parent, AddComponent would wake it at
    // once.
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    Frames(1);
    EXPECT_EQ(Take(), Lines{}) << "nothing wakes below an inactive parent";

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable"}));
    EXPECT_TRUE(child->ActiveInHierarchy());
    Frames(1);
    // Drops the first Start, Update and LateUpdate, so that a second Start after reactivation
    // would show up below.
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The parent's state does not touch the child's own flag, which is why the child comes back
    // with the parent.
    EXPECT_TRUE(child->ActiveSelf());
    Frames(1);
    parent->SetActive(true);
    Frames(1);
    // The frame run while inactive leaves no line, and coming back gives OnEnable without a second
    // Awake or Start.
    EXPECT_EQ(Take(), (Lines{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartsWhenFirstEnabled)
{
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    // The component was already enabled inside AddComponent, so this adds an OnDisable. Start has
    // not run yet and is held back until a frame finds the component enabled.
    r->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndStopsOnlyThatCallback)
{
    GameObject* o = GameObject::Create("o");
    auto* a = o->AddComponent<Recorder>();
    a->label = "a";
    a->throwOnUpdate = true;
    o->AddComponent<Recorder>()->label = "b";
    Frames(2);
    const Lines lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "b.Update"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a.LateUpdate"), 2);
    // Two errors in two frames: a callback that throws is called again in the next frame. The
    // message gives the class, the callback, the object's name and the exception's text.
    EXPECT_EQ(CountLog(Log::Level::Error, "Recorder.Update on 'o': boom"), 2);
}

TEST_F(LifecycleTest, DestroyImmediateRunsCallbacksAndClearsHandlesAtOnce)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->GetTransform());
    // The child's component is added first, yet the parent's callbacks come first below: the order
    // follows the hierarchy, not the age of the components.
    child->AddComponent<Recorder>()->label = "c";
    parent->AddComponent<Recorder>()->label = "p";
    Take();
    // Kept beside the weak handle because the handle reads null right after the destroy. The raw
    // pointer may be used only until the object is freed, so it is not read after the next frame.
    Recorder* childComponent = child->GetComponent<Recorder>();
    Ref<Recorder> childRecorder(childComponent);
    DestroyImmediate(parent);
    // Both components are disabled before either is destroyed, so an OnDestroy never runs while
    // the other one is still enabled.
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(childRecorder);
    // Gone with their parent, never destroyed by themselves: they read as going until freed.
    EXPECT_TRUE(child->IsDestroying());
    EXPECT_TRUE(childComponent->IsDestroying());
    Frames(1);
    // The next frame must not repeat the callbacks for objects that are already gone.
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(LifecycleTest, TemplateInstantiatesAtPoseSetsFieldsResolvesReferencesAndWakesAtOnce)
{
    WriteAsset("Prefab/Pair.json", R"({
      "name": "Pair", "layer": 3,
      "components": [ {"type": "Recorder", "fields": {"label": "root", "speed": 2.5, "target": "Arm/Hand", "peer": "Arm"}} ],
      "children": [ {"name": "Arm", "position": [1.0, 0.0, 0.0],
                     "components": [ {"type": "Recorder", "fields": {"label": "arm", "target": "."}} ],
                     "children": [ {"name": "Hand", "active": false} ] } ]
    })");
    GameObject* parent = GameObject::Create("holder");
    // Moves the parent away from the origin to tell world from local placement: the pose given to
    // Instantiate is in world space, so x = 3 means a local x of -7 under this parent.
    parent->GetTransform().SetPosition({10, 0, 0});
    GameObject* pair =
        Instantiate("Prefab/Pair", Vector3{3, 4, 0}, Quaternion::Euler(0, 0, 90), &parent->GetTransform());
    ASSERT_NE(pair, nullptr);
    // The root finishes Awake and OnEnable before the arm begins, and both are done when
    // Instantiate returns.
    EXPECT_EQ(Take(), (Lines{"root.Awake", "root.OnEnable", "arm.Awake", "arm.OnEnable"}));
    EXPECT_EQ(pair->Layer(), 3);
    EXPECT_EQ(pair->GetTransform().Parent(), &parent->GetTransform());
    const Vector3 world = pair->GetTransform().Position();
    EXPECT_NEAR(world.x, 3.0f, 1e-5f);
    EXPECT_NEAR(world.y, 4.0f, 1e-5f);
    // The arm sits one unit along the root's x axis, turned by 90 degrees: straight up.
    const Vector3 arm = pair->GetTransform().Find("Arm")->Position();
    EXPECT_NEAR(arm.x, 3.0f, 1e-5f);
    EXPECT_NEAR(arm.y, 5.0f, 1e-5f);

    auto* root = pair->GetComponent<Recorder>();
    EXPECT_FLOAT_EQ(root->speed, 2.5f);
    // Hand is inactive in the template, but its path still resolves.
    EXPECT_EQ(root->target.Get(), &pair->GetTransform().Find("Arm/Hand")->GetGameObject());
    // The path names an object, but peer is a component reference, so it resolves to the Recorder
    // on that object.
    EXPECT_EQ(root->peer.Get(), pair->GetTransform().Find("Arm")->GetGameObject().GetComponent<Recorder>());
    // Paths start at the template's root, whichever object holds the component: "." written on Arm
    // gives the root, not Arm.
    EXPECT_EQ(pair->GetTransform().Find("Arm")->GetGameObject().GetComponent<Recorder>()->target.Get(), pair);
}

TEST_F(LifecycleTest, BrokenTemplatesLogAndLeaveNothingBehind)
{
    struct Case {
        const char* file;
        const char* logged;
    } cases[] = {
        {R"({"name": "A", "children": [ {"tag": "no name"} ]})", "missing key \"name\""},
        {R"({"name": "B", "components": [ {"type": "Recorder", "fields": {"speed": 2}} ]})",
         "expected a fractional number"},
        {R"({"name": "C", "components": [ {"type": "Recorder", "fields": {"target": "Nowhere"}} ]})",
         "no object at path"},
        {R"({"name": "D", "components": [ {"type": "NoSuchThing"} ]})", "unknown component type \"NoSuchThing\""},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A path of its own for each case, so that no case can be answered with a file loaded for
        // an earlier one.
        const std::string path = "Prefab/Broken" + std::to_string(index++);
        WriteAsset(path + ".json", c.file);
        // Without this, an error from an earlier case could be counted for this one.
        log_.clear();
        Instantiate(path, Vector3{}, Quaternion{});
        EXPECT_EQ(CountLog(Log::Level::Error, c.logged), 1) << c.file;
    }
    // Structural errors leave no object; field errors keep the object with the field's default.
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    ASSERT_NE(GameObject::Find("B"), nullptr);
    // The template wrote the integer 2 for a float field, which is refused, so speed keeps its
    // initial 0. The template that works writes 2.5.
    EXPECT_FLOAT_EQ(GameObject::Find("B")->GetComponent<Recorder>()->speed, 0.0f);
}

TEST_F(LifecycleTest, ComponentsInChildrenArePreOrderAndSkipInactiveUnlessAsked)
{
    // The tree is a with children b and d, and c below b. Pre-order gives a, b, c, d, where going
    // level by level would give a, b, d, c.
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->GetTransform());
    GameObject* c = GameObject::Create("c", &b->GetTransform());
    GameObject* d = GameObject::Create("d", &a->GetTransform());
    for (GameObject* o : {a, b, c, d})
        o->AddComponent<Recorder>()->label = o->Name();
    // Hides c as well, although c's own flag stays active.
    b->SetActive(false);
    auto labels = [](const std::vector<Recorder*>& rs) {
        Lines out;
        for (auto* r : rs)
            out.push_back(r->label);
        return out;
    };
    EXPECT_EQ(labels(a->GetComponentsInChildren<Recorder>()), (Lines{"a", "d"}));
    EXPECT_EQ(labels(a->GetComponentsInChildren<Recorder>(true)), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(a->GetOrAddComponent<Recorder>(), a->GetComponent<Recorder>());
    // GetOrAddComponent found the Recorder already there, so it added no second one.
    EXPECT_EQ(a->GetComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, SendMessageReachesRegisteredReceiversOfActiveObjects)
{
    GameObject* o = GameObject::Create("o");
    int sum = 0;
    o->AddComponent<Recorder>()->RegisterMessage("Add", [&](const std::any& v) { sum += std::any_cast<int>(v); });
    o->AddComponent<Recorder>()->RegisterMessage("Add", [&](const std::any& v) { sum += 10 * std::any_cast<int>(v); });
    EXPECT_TRUE(o->SendMessage("Add", 2));
    // Both receivers heard the one message: 2 from the first and 10 * 2 from the second.
    EXPECT_EQ(sum, 22);
    // The result tells whether a receiver was reached; a message without one is not an error here.
    EXPECT_FALSE(o->SendMessage("Missing"));
    o->SetActive(false);
    EXPECT_FALSE(o->SendMessage("Add", 1));
    EXPECT_EQ(sum, 22);
}

} // namespace Brenso::Engine
