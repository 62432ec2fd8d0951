// The shipped colour families: every variant the placer loads builds its family's tree and differs
// from the first colour only in the sprites numbered for the colour.
#include <gtest/gtest.h>

#include <string>

#include "game/level/ColorFamily.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/toolkit/Sprite.h"

using namespace Brenso;
using namespace Brenso::Game::Level;

namespace {

// Loads the shipped assets and gathers the warnings and errors logged meanwhile, so a template
// that loads with complaints fails the test even if its tree looks right.
class ColorFamilyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before Init so that start-up problems count too. The lambda holds this
        // fixture, so TearDown must take it out again before the fixture goes.
        Engine::Log::SetCapture([this](Engine::Log::Level level, const std::string& line) {
            if (level == Engine::Log::Level::Error || level == Engine::Log::Level::Warning)
                problems_ += line + "\n";
        });
        Engine::ApplicationOptions options;
        options.headless = true;
        // Some assets come from the source tree and others are generated into the build folder, so
        // both roots are listed.
        options.assetRoots = {std::string(BRENSO_SOURCE_DIR) + "/assets",
                              std::string(BRENSO_BINARY_DIR) + "/generated-assets"};
        Engine::Application::Init(options);
    }
    void TearDown() override
    {
        // Shut down while the capture is still in place, so that problems logged on the way out
        // are still received.
        Engine::Application::Shutdown();
        Engine::Log::SetCapture({});
    }

    // Walks both trees side by side: `first` is the first colour's, `variant` that of `color`.
    static void ExpectSameTree(const Engine::GameObject& first, const Engine::GameObject& variant, int color,
                               const std::string& where)
    {
        // The traces of the recursive calls pile up, so a failure deep in the tree prints the path
        // that leads to it.
        SCOPED_TRACE(where);
        EXPECT_EQ(variant.ActiveSelf(), first.ActiveSelf());
        const Engine::Transform& a = first.GetTransform();
        const Engine::Transform& b = variant.GetTransform();
        EXPECT_EQ(b.LocalPosition().x, a.LocalPosition().x);
        EXPECT_EQ(b.LocalPosition().y, a.LocalPosition().y);
        EXPECT_EQ(b.LocalScale().x, a.LocalScale().x);
        EXPECT_EQ(b.LocalScale().y, a.LocalScale().y);
        // The loop below indexes both lists by the first tree's size, so unequal sizes must stop
        // here. ASSERT leaves just this call, and the siblings are still compared.
        ASSERT_EQ(variant.Components().size(), first.Components().size());
        for (std::size_t i = 0; i < first.Components().size(); ++i) {
            const Engine::Component& c = *first.Components()[i];
            const Engine::Component& d = *variant.Components()[i];
            EXPECT_EQ(Engine::ComponentRegistry::NameOf(d), Engine::ComponentRegistry::NameOf(c));
            const auto* sprite = dynamic_cast<const Toolkit::Sprite*>(&c);
            const auto* other = dynamic_cast<const Toolkit::Sprite*>(&d);
            // A pair with one sprite has already failed the type comparison above, so skipping it
            // hides nothing.
            if (!sprite || !other)
                continue;
            EXPECT_EQ(other->collectionKey, sprite->collectionKey);
            const std::string& name = sprite->spriteName;
            // A name such as box_1 counts as numbered, while box_11 does not, because it ends in
            // _11. The length test leaves out a bare _1.
            const bool numbered = name.size() > 2 && name.ends_with("_1");
            // Replaces the final digit by the colour: box_1 becomes box_3 for colour 3. Other
            // names must be equal in both trees.
            EXPECT_EQ(other->spriteName, numbered ? name.substr(0, name.size() - 1) + std::to_string(color) : name);
        }
        ASSERT_EQ(b.Children().size(), a.Children().size());
        for (std::size_t i = 0; i < a.Children().size(); ++i) {
            // Children are paired by position, so their order matters as well as their names.
            EXPECT_EQ(b.Children()[i]->GetGameObject().Name(), a.Children()[i]->GetGameObject().Name());
            ExpectSameTree(a.Children()[i]->GetGameObject(), b.Children()[i]->GetGameObject(), color,
                           where + "/" + a.Children()[i]->GetGameObject().Name());
        }
    }

    std::string problems_;
};

} // namespace

TEST_F(ColorFamilyTest, EveryVariantIsItsFamilysTreeWithTheSpritesOfItsColour)
{
    for (const ColorFamily& family : ColorFamily::All()) {
        const std::string firstPath = family.VariantPath(ColorFamily::FIRST_COLOR);
        Engine::GameObject* first = Engine::Instantiate(firstPath, {}, Engine::Quaternion::Identity());
        ASSERT_NE(first, nullptr) << firstPath;
        int numbered = 0;
        for (const auto* sprite : first->GetComponentsInChildren<Toolkit::Sprite>(true))
            numbered += sprite->spriteName.ends_with("_1") ? 1 : 0;
        // Without a numbered sprite, variants that all look the same would pass the tree
        // comparison, so the first tree must hold at least one.
        EXPECT_GT(numbered, 0) << firstPath << " shows its colour somewhere";
        // Starts at the first colour itself, so that variant is also loaded a second time and
        // compared with the first copy.
        for (int color = ColorFamily::FIRST_COLOR; color <= ColorFamily::LAST_COLOR; ++color) {
            const std::string path = family.VariantPath(color);
            Engine::GameObject* variant = Engine::Instantiate(path, {}, Engine::Quaternion::Identity());
            ASSERT_NE(variant, nullptr) << path;
            // The expected name is the part of the path after its first slash. A path without a
            // slash is used whole, because npos + 1 wraps round to 0.
            EXPECT_EQ(variant->Name(), path.substr(path.find('/') + 1)) << "the root keeps the variant's name";
            ExpectSameTree(*first, *variant, color, path);
        }
    }
    EXPECT_EQ(problems_, "");
}
