// Template entries that change fields of components anywhere in the template's tree by path.
#include <string>

#include "EngineFixture.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace Brenso::Engine {

namespace {
// A component with a text, a number and a reference, to see which of its fields an override
// reaches and where its references resolve.
class Swatch : public Component {
public:
    std::string colour;
    int shade = 0;
    Ref<GameObject> target;
    static void Describe(FieldSet<Swatch>& f)
    {
        // These names are the keys that template files use, both in "fields" and in "overrides".
        f.Field("colour", &Swatch::colour).Field("shade", &Swatch::shade).Field("target", &Swatch::target);
    }
};
BRENSO_REGISTER_COMPONENT(Swatch)

// A lever-like base: a root swatch, a handle whose art child carries two swatches.
constexpr const char* Base = R"({"name": "Base",
    "components": [{"type": "Swatch", "fields": {"colour": "grey", "shade": 1}}],
    "children": [{"name": "Handle", "children": [{"name": "Art", "components": [
        {"type": "Swatch", "fields": {"colour": "red", "shade": 5, "target": "Handle"}},
        {"type": "Swatch", "fields": {"colour": "second"}}]}]}]})";

// Writes the base template anew for each test and offers lookups that give null instead of
// failing, so a missing object shows up as a failed expectation.
class TemplateOverrideTest : public Testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        WriteAsset("Prefab/Base.json", Base);
    }

    // Places the template at the origin without rotation and gives null when it cannot be built.
    GameObject* Build(const std::string& path) { return Instantiate(path, {}, Quaternion::Identity()); }

    static GameObject* Child(GameObject* root, const std::string& path)
    {
        Transform* found = root ? root->GetTransform().Find(path) : nullptr;
        return found ? &found->GetGameObject() : nullptr;
    }
    // An empty path means the root itself, and index counts the swatches on that one object:
    // ("Handle/Art", 1) is the one coloured "second". A missing object or too large an index gives
    // null.
    static Swatch* SwatchAt(GameObject* root, const std::string& path, std::size_t index = 0)
    {
        GameObject* object = path.empty() ? root : Child(root, path);
        if (!object)
            return nullptr;
        const auto swatches = object->GetComponents<Swatch>();
        return index < swatches.size() ? swatches[index] : nullptr;
    }
    // Leaves out objects already marked for destruction, which can stay in the world's list for a
    // while. The count can thus be compared right after a failed build, without running a frame.
    std::size_t LiveObjects() const
    {
        std::size_t alive = 0;
        for (const auto& object : World::Get().Objects())
            alive += object->IsDestroying() ? 0 : 1;
        return alive;
    }
};
} // namespace

TEST_F(TemplateOverrideTest, AnOverrideChangesOnlyTheNamedFieldsOfTheFirstComponentOfItsTypeAtItsPath)
{
    // The last part of a key is the component type and what precedes it the object's path:
    // "Handle/Art/Swatch" is the Swatch on Handle/Art. The target "." stands for the template's
    // root.
    WriteAsset("Prefab/Base_2.json", R"({"template": "Prefab/Base", "name": "Base_2", "overrides": {
        "Handle/Art/Swatch": {"colour": "green", "target": "."},
        "Swatch": {"shade": 7}}})");
    GameObject* variant = Build("Prefab/Base_2");
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->Name(), "Base_2");
    EXPECT_EQ(CountLog(Log::Level::Error, ""), 0);

    Swatch* art = SwatchAt(variant, "Handle/Art");
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->colour, "green");
    EXPECT_EQ(art->shade, 5) << "a field the override does not name keeps the template's value";
    EXPECT_EQ(art->target.Get(), variant) << "a reference in an override is a path below the template's root";
    EXPECT_EQ(SwatchAt(variant, "Handle/Art", 1)->colour, "second") << "only the first of its type";
    EXPECT_EQ(SwatchAt(variant, "")->colour, "grey");
    EXPECT_EQ(SwatchAt(variant, "")->shade, 7) << "a key without a path is the root's component";

    // The base is shared, not changed: built alone it still has its own values.
    GameObject* base = Build("Prefab/Base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(SwatchAt(base, "Handle/Art")->colour, "red");
    // The base's own reference leads to the handle of this copy, untouched by the variant that
    // redirected its target to the root.
    EXPECT_EQ(SwatchAt(base, "Handle/Art")->target.Get(), Child(base, "Handle"));
    EXPECT_EQ(SwatchAt(base, "")->shade, 1);
}

TEST_F(TemplateOverrideTest, AnOverrideThatNamesNothingFailsTheTemplateWithItsPathAndLeavesNoObject)
{
    // One way to get overrides wrong, with a piece of the message that must point to it.
    struct Case {
        const char* what;
        const char* overrides;
        const char* named; // part of the error line
    };
    // Each row fails at a different point: finding the object, finding the component on it,
    // reading its fields, and reading the overrides as a whole.
    const Case cases[] = {
        {"a missing object", R"({"Handle/Knob/Swatch": {"colour": "blue"}})", "Handle/Knob"},
        {"a missing component", R"({"Handle/Sprite": {"sprite": "LeverHandle_2"}})", "has no Sprite"},
        {"fields that are no object", R"({"Handle/Art/Swatch": "blue"})", "fields of Swatch"},
        {"overrides that are no object", R"([{"Handle/Art/Swatch": {}}])", "overrides"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAsset("Prefab/Broken.json",
                   std::string(R"({"template": "Prefab/Base", "name": "Broken", "overrides": )") + c.overrides + "}");
        // The rows reuse one path, so the copy loaded for the previous row has to be dropped, or
        // its content could be built again.
        Resources::Unload("Prefab/Broken");
        log_.clear();
        // Counted anew for each row, just before the build, so the comparison covers that build
        // alone.
        const std::size_t before = LiveObjects();
        EXPECT_EQ(Build("Prefab/Broken"), nullptr);
        EXPECT_EQ(CountLog(Log::Level::Error, c.named), 1);
        EXPECT_EQ(CountLog(Log::Level::Error, "Prefab/Broken at overrides"), 1) << "the line names file and key";
        EXPECT_EQ(LiveObjects(), before) << "nothing half-built stays";
    }
}

TEST_F(TemplateOverrideTest, OverridesOfNestedTemplatesApplyInnermostFirstAndReachIntoNestedTrees)
{
    // A member of a member: the outer file's overrides come last, so they win where both speak.
    WriteAsset("Prefab/Base_2.json", R"({"template": "Prefab/Base", "name": "Base_2", "overrides": {
        "Handle/Art/Swatch": {"colour": "green", "shade": 2}}})");
    WriteAsset("Prefab/Base_2_Dark.json", R"({"template": "Prefab/Base_2", "name": "Base_2_Dark", "overrides": {
        "Handle/Art/Swatch": {"shade": 9}}})");
    // The art swatch starts as red with shade 5, becomes green with shade 2 through Base_2, and
    // ends with shade 9 through the outer file. Green stays because the outer file does not name
    // the colour.
    GameObject* dark = Build("Prefab/Base_2_Dark");
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->Name(), "Base_2_Dark");
    EXPECT_EQ(SwatchAt(dark, "Handle/Art")->colour, "green");
    EXPECT_EQ(SwatchAt(dark, "Handle/Art")->shade, 9);

    // A template whose child is an entry for another template: the path runs on into that tree.
    WriteAsset("Prefab/Stand.json", R"({"name": "Stand", "children": [
        {"template": "Prefab/Base", "name": "Top", "overrides": {"Handle/Art/Swatch": {"shade": 3}}}]})");
    // The path starts with Top, the name the entry gave the nested copy, not with Base.
    WriteAsset("Prefab/Stand_Blue.json", R"({"template": "Prefab/Stand", "name": "Stand_Blue", "overrides": {
        "Top/Handle/Art/Swatch": {"colour": "blue"}}})");
    GameObject* stand = Build("Prefab/Stand_Blue");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(SwatchAt(stand, "Top/Handle/Art")->colour, "blue");
    // Set by the entry inside Stand. The outer override reaches the same swatch but names only the
    // colour, so both changes hold.
    EXPECT_EQ(SwatchAt(stand, "Top/Handle/Art")->shade, 3);
    // "Handle" was written in the base file, and the outer root has no such child, so looking it
    // up from there would find nothing.
    EXPECT_EQ(SwatchAt(stand, "Top/Handle/Art")->target.Get(), Child(stand, "Top/Handle"))
        << "the nested template's own references stay below its root";
    EXPECT_EQ(CountLog(Log::Level::Error, ""), 0);
}

TEST_F(TemplateOverrideTest, ATemplateThatNamesItselfIsAnErrorNotEndlessRecursion)
{
    // The two files name each other: building A needs B, which needs A again. The repeat has to be
    // noticed on the way down, before the nesting uses up the stack.
    WriteAsset("Prefab/Loop_A.json", R"({"template": "Prefab/Loop_B", "name": "Loop_A"})");
    WriteAsset("Prefab/Loop_B.json", R"({"template": "Prefab/Loop_A", "name": "Loop_B"})");
    const std::size_t before = LiveObjects();
    EXPECT_EQ(Build("Prefab/Loop_A"), nullptr);
    // Exactly one line, although the failure passes back through both files.
    EXPECT_EQ(CountLog(Log::Level::Error, "includes itself"), 1);
    // The failed build must leave no partly made object behind.
    EXPECT_EQ(LiveObjects(), before);
}

} // namespace Brenso::Engine
