// The shipped armature files: every armature and animation the game asks for is there, with the
// play counts the game relies on, and every slot shows a sprite.
#include "platform/skeletal/ArmatureData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Brenso::Skeletal;

namespace {

// Parses each shipped armature file and compares it with a table of what must be in it.
// LoadShipped reads the JSON text from the source tree and hands it to ArmatureData::Parse, and a
// failed parse is reported with the file name and the parser's message. The test then walks the
// table: data name, armature, animations with their play counts, an optional bone, and last the
// sprites of the slots. ASSERT guards the pointers that later lines dereference, while EXPECT lets
// the remaining checks run.
std::shared_ptr<const ArmatureData> LoadShipped(const std::string& file)
{
    std::ifstream in(std::filesystem::path(BRENSO_SOURCE_DIR) / "assets" / "armatures" / (file + ".json"));
    std::stringstream text;
    // A file that could not be opened adds no characters here, so Parse gets an empty string.
    text << in.rdbuf();
    std::string error;
    auto data = ArmatureData::Parse(text.str(), 0.01f, 1.0f, &error);
    // ASSERT_TRUE cannot be used in a function that returns a value, so the caller asserts on the
    // returned pointer.
    EXPECT_TRUE(data) << file << ": " << error;
    return data;
}

TEST(AuthoredArmatures, EveryArmatureTheGameBuildsIsThere)
{
    struct Anim {
        const char* name;
        int playTimes;
    }; // -1: any finite count
    struct Case {
        const char* file;
        const char* armature;
        std::vector<Anim> animations;
        const char* bone;
    };
    const std::vector<Case> cases = {
        {"Emberkid", "Fire", {{"Chay", 0}, {"Nhay", -1}, {"DungYen", -1}, {"VaoCua", -1}, {"Chet", -1}}, "dau"},
        {"Tidelass", "Water", {{"Chay", 0}, {"Nhay", -1}, {"DungYen", -1}, {"VaoCua", -1}, {"Chet", -1}}, "dau"},
        // "normal" must loop: a finite one would complete and start the all-collected loop at once.
        {"FireGate", "FireGate", {{"normal", 0}, {"add-gem", -1}, {"after-add-gem", 0}}, nullptr},
        {"WaterGate", "WaterGate", {{"normal", 0}, {"add-gem", -1}, {"after-add-gem", 0}}, nullptr},
        {"WindMaker-Fan", "Fan", {{"Open", 0}, {"Close", 0}}, nullptr},
        {"WindMaker-Wind", "Wind", {{"Open", 0}}, nullptr},
    };
    for (const Case& c : cases) {
        auto data = LoadShipped(c.file);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->Name(), c.file);
        const ArmatureDefinition* armature = data->FindArmature(c.armature);
        ASSERT_NE(armature, nullptr) << c.file << "/" << c.armature;
        for (const Anim& a : c.animations) {
            const AnimationDefinition* anim = armature->FindAnimation(a.name);
            ASSERT_NE(anim, nullptr) << c.armature << " lacks " << a.name;
            EXPECT_GT(anim->duration, 0.0f) << a.name;
            // The table's -1 is not compared itself: a value other than 0 takes the branch that
            // wants a positive count.
            if (a.playTimes == 0) {
                EXPECT_EQ(anim->playTimes, 0) << c.armature << " " << a.name << " must loop";
            } else {
                EXPECT_GT(anim->playTimes, 0) << c.armature << " " << a.name << " must end";
            }
            // One kind of track is enough; this fails only when both lists are empty.
            EXPECT_FALSE(anim->boneTracks.empty() && anim->slotTracks.empty()) << a.name << " moves nothing";
        }
        if (c.bone) {
            EXPECT_GE(armature->BoneIndex(c.bone), 0) << c.armature << " lacks bone " << c.bone;
        }
        // With no slots the loop below would pass without checking anything.
        EXPECT_FALSE(armature->slots.empty());
        for (const auto& slot : armature->slots)
            EXPECT_FALSE(slot.sprite.empty()) << slot.name;
    }
}

} // namespace
