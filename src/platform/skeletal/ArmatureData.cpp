// ArmatureData: parsing with checks, and keyframe sampling.
#include "platform/skeletal/ArmatureData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Brenso::Skeletal {
namespace {
using nlohmann::json;

// A missing key gives the fallback, but a value of the wrong type throws, and Parse turns that
// into its error text.
float Number(const json& j, const char* key, float fallback)
{
    if (!j.contains(key))
        return fallback;
    if (!j.at(key).is_number())
        throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    return j.at(key).get<float>();
}

std::string Text(const json& j, const char* key, const std::string& fallback = {})
{
    if (!j.contains(key))
        return fallback;
    if (!j.at(key).is_string())
        throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return j.at(key).get<std::string>();
}

// The scale applies to x and y only: x = 10 at scale 0.5 is stored as 5, while rotation and scale
// factors stay as written.
BoneTransform ReadTransform(const json& j, BoneTransform fallback, float positionScale)
{
    return BoneTransform{Number(j, "x", fallback.x) * positionScale, Number(j, "y", fallback.y) * positionScale,
                         Number(j, "rotation", fallback.rotation), Number(j, "scaleX", fallback.scaleX),
                         Number(j, "scaleY", fallback.scaleY)};
}

// The entry under `key`, or an empty one: missing lists and maps read as empty.
const json& Entries(const json& j, const char* key)
{
    // Static because the function returns a reference, which must outlive the call.
    static const json empty = json::array();
    return j.contains(key) ? j.at(key) : empty;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Reads bones, then slots, then animations, since each part turns names into indices of the ones
// before it. Any failed check throws and ends the whole parse.
ArmatureDefinition ReadArmature(const json& j, float scale)
{
    ArmatureDefinition a;
    a.name = Text(j, "name");
    if (a.name.empty())
        throw std::runtime_error("an armature has no name");
    // `at` throws when the bones are missing, whereas slots and animations may be left out.
    for (const json& b : j.at("bones")) {
        BoneDefinition bone;
        bone.name = Text(b, "name");
        std::string parent = Text(b, "parent");
        if (!parent.empty()) {
            // Searches only the bones read so far, so a parent's index is always below its
            // child's. This rules out cycles and lets the scene objects be built in one pass.
            bone.parent = a.BoneIndex(parent);
            if (bone.parent < 0)
                throw std::runtime_error("bone " + bone.name + " names an unknown or later parent " + parent);
        }
        if (a.BoneIndex(bone.name) >= 0)
            throw std::runtime_error("bone " + bone.name + " appears twice");
        bone.rest = ReadTransform(b, {}, scale);
        a.bones.push_back(std::move(bone));
    }
    if (a.bones.empty())
        throw std::runtime_error("armature " + a.name + " has no bones");
    for (const json& s : Entries(j, "slots")) {
        SlotDefinition slot;
        slot.name = Text(s, "name");
        slot.bone = a.BoneIndex(Text(s, "bone"));
        if (slot.bone < 0)
            throw std::runtime_error("slot " + slot.name + " names an unknown bone");
        slot.sprite = Text(s, "sprite");
        slot.offset = ReadTransform(s, {}, scale);
        slot.visible = s.value("visible", true);
        a.slots.push_back(std::move(slot));
    }
    for (const json& an : Entries(j, "animations")) {
        AnimationDefinition anim;
        anim.name = Text(an, "name");
        anim.duration = Number(an, "duration", 0);
        // The fraction is cut off, so 2.7 plays twice. A missing count means once, and 0 repeats
        // without end.
        anim.playTimes = int(Number(an, "playTimes", 1));
        if (anim.duration < 0 || anim.playTimes < 0)
            throw std::runtime_error("animation " + anim.name + " has a negative duration or play count");
        for (auto& [boneName, keys] : Entries(an, "bones").items()) {
            int bone = a.BoneIndex(boneName);
            if (bone < 0)
                throw std::runtime_error("animation " + anim.name + " moves an unknown bone " + boneName);
            auto& track = anim.boneTracks[bone];
            // Keys are offsets from the rest pose, so missing fields fall back to "no change": 0
            // for position and rotation, 1 for scale.
            for (const json& k : keys)
                track.push_back(
                    BoneKey{Number(k, "time", 0), ReadTransform(k, {0, 0, 0, 1, 1}, scale), k.value("smooth", false)});
            // SampleBone's binary search needs keys in time order. The stable sort keeps keys of
            // equal time in file order, so the last of them starts the span that follows.
            std::stable_sort(track.begin(), track.end(), [](auto& l, auto& r) { return l.time < r.time; });
        }
        for (auto& [slotName, keys] : Entries(an, "slots").items()) {
            int slot = a.SlotIndex(slotName);
            if (slot < 0)
                throw std::runtime_error("animation " + anim.name + " shows an unknown slot " + slotName);
            auto& track = anim.slotTracks[slot];
            for (const json& k : keys)
                track.push_back(SlotKey{Number(k, "time", 0), k.value("visible", true)});
            std::stable_sort(track.begin(), track.end(), [](auto& l, auto& r) { return l.time < r.time; });
        }
        a.animations.push_back(std::move(anim));
    }
    return a;
}
} // namespace

// No value means the animation does not move this bone, which UpdatePose treats differently from
// an offset of zero: the bone's weight then stays free for lower layers.
std::optional<BoneTransform> AnimationDefinition::SampleBone(int bone, float time) const
{
    auto it = boneTracks.find(bone);
    if (it == boneTracks.end() || it->second.empty())
        return std::nullopt;
    const auto& keys = it->second;
    // Outside the keyed range the nearest key holds. These two checks also ensure that the search
    // below finds a key with another before it.
    if (time <= keys.front().time)
        return keys.front().offset;
    if (time >= keys.back().time)
        return keys.back().offset;
    // Finds the first key later than `time`. With keys at 0, 1 and 2 and time 1.25, b is the key
    // at 2, a the one at 1, and t is 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const BoneKey& k) { return t < k.time; });
    const BoneKey& b = *next;
    const BoneKey& a = *(next - 1);
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    // The earlier key decides the easing of the span. The curve starts and ends flat: t = 0.25
    // becomes 0.0625 × 2.5 = 0.15625, while 0.5 stays 0.5.
    if (a.smooth)
        t = t * t * (3 - 2 * t);
    return BoneTransform{Lerp(a.offset.x, b.offset.x, t), Lerp(a.offset.y, b.offset.y, t),
                         Lerp(a.offset.rotation, b.offset.rotation, t), Lerp(a.offset.scaleX, b.offset.scaleX, t),
                         Lerp(a.offset.scaleY, b.offset.scaleY, t)};
}

std::optional<bool> AnimationDefinition::SampleSlot(int slot, float time) const
{
    auto it = slotTracks.find(slot);
    if (it == slotTracks.end() || it->second.empty())
        return std::nullopt;
    const auto& keys = it->second;
    // Before its first key a slot already has that key's visibility. After that each key holds
    // until the next: with true at 0 and false at 1, time 0.5 gives true and time 1 gives false.
    bool visible = keys.front().visible;
    for (const SlotKey& k : keys) {
        if (k.time > time)
            break;
        visible = k.visible;
    }
    return visible;
}

// ReadArmature also calls this while the list is still growing, to detect duplicates and parents
// not yet read.
int ArmatureDefinition::BoneIndex(const std::string& name) const
{
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name)
            return int(i);
    return -1;
}

int ArmatureDefinition::SlotIndex(const std::string& name) const
{
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name)
            return int(i);
    return -1;
}

const AnimationDefinition* ArmatureDefinition::FindAnimation(const std::string& name) const
{
    // The result points into `animations`, and animation states keep it, so the list must not
    // change while an armature uses it.
    for (const auto& a : animations)
        if (a.name == name)
            return &a;
    return nullptr;
}

std::shared_ptr<const ArmatureData> ArmatureData::Parse(const std::string& text, float armatureScale,
                                                        float textureScale, std::string* error)
{
    auto data = std::make_shared<ArmatureData>();
    try {
        json j = json::parse(text);
        // Read first so that later errors can name the data. If the text is not valid JSON, the
        // name in the message is empty.
        data->name_ = Text(j, "name");
        data->collection_ = Text(j, "collection", "GameCollection");
        data->armatureScale_ = armatureScale;
        data->textureScale_ = textureScale;
        // armatureScale is worked into the positions here, so users of the definitions must not
        // apply it again. textureScale is only stored.
        for (const json& a : j.at("armatures"))
            data->armatures_.push_back(ReadArmature(a, armatureScale));
    } catch (const std::exception& e) {
        if (error)
            *error = "armature data " + data->name_ + ": " + e.what();
        // The partly filled object is dropped, so a caller gets either complete data or null.
        return nullptr;
    }
    return data;
}

const ArmatureDefinition* ArmatureData::FindArmature(const std::string& name) const
{
    // The pointer is valid only as long as this data object, which is why an Armature holds a
    // shared pointer to the data beside it.
    for (const auto& a : armatures_)
        if (a.name == name)
            return &a;
    return nullptr;
}

} // namespace Brenso::Skeletal
