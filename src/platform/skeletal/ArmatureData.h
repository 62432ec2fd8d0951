// ArmatureData: the armature file format of the game (JSON), parsed and scaled once. A file holds
// one data set ("Emberkid") with armatures ("Fire") made of bones with parents and rest poses,
// slots that show a sprite of a collection on a bone, and animations of keyframes.
//
// {"name": "...", "collection": "GameCollection",
//  "armatures": [{"name": "...",
//    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 20, "rotation": 0,
//               "scaleX": 1, "scaleY": 1}],
//    "slots": [{"name": "body", "bone": "body", "sprite": "EmberkidBody", "x": 0, "y": 0,
//               "rotation": 0, "visible": true}],              (listed back to front)
//    "animations": [{"name": "Chay", "duration": 0.6, "playTimes": 0,
//      "bones": {"body": [{"time": 0, "x": 0, "y": 2, "rotation": 5, "scaleX": 1, "scaleY": 1,
//                          "smooth": true}]},                  (offsets from the rest pose)
//      "slots": {"eyes": [{"time": 0, "visible": false}]}}]}]}
//
// Positions are in art pixels and multiplied by the armature scale when loaded; sprites are drawn
// at the texture scale. Keyframe values not given are the neutral offset (0, or 1 for scales).
#pragma once

#include "platform/skeletal/BoneTransform.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brenso::Skeletal {

struct BoneDefinition {
    std::string name;
    int parent = -1; // index into the bones, always before this bone
    BoneTransform rest;
};

struct SlotDefinition {
    std::string name;
    int bone = 0;
    std::string sprite;   // empty: the slot shows nothing
    BoneTransform offset; // the sprite's place on its bone
    bool visible = true;
};

struct BoneKey {
    float time = 0;
    BoneTransform offset{0, 0, 0, 1, 1};
    bool smooth = false; // ease in and out towards the next key
};

struct SlotKey {
    float time = 0;
    bool visible = true;
};

struct AnimationDefinition {
    std::string name;
    float duration = 0;
    int playTimes = 1;                              // the animation's own count; 0 repeats without end
    std::map<int, std::vector<BoneKey>> boneTracks; // by bone index, keys in time order
    std::map<int, std::vector<SlotKey>> slotTracks; // by slot index

    // The offset of `bone` at `time`; nullopt when the animation does not move that bone.
    std::optional<BoneTransform> SampleBone(int bone, float time) const;
    std::optional<bool> SampleSlot(int slot, float time) const;
};

struct ArmatureDefinition {
    std::string name;
    std::vector<BoneDefinition> bones;
    std::vector<SlotDefinition> slots;
    std::vector<AnimationDefinition> animations;

    int BoneIndex(const std::string& name) const;
    int SlotIndex(const std::string& name) const;
    const AnimationDefinition* FindAnimation(const std::string& name) const;
};

class ArmatureData {
public:
    // Parses the text; returns null and fills `error` (naming the data and the faulty entry) when
    // it is not a valid armature file.
    static std::shared_ptr<const ArmatureData> Parse(const std::string& text, float armatureScale, float textureScale,
                                                     std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    const std::string& Collection() const { return collection_; }
    float ArmatureScale() const { return armatureScale_; }
    float TextureScale() const { return textureScale_; }
    const ArmatureDefinition* FindArmature(const std::string& name) const;
    const std::vector<ArmatureDefinition>& Armatures() const { return armatures_; }

private:
    std::string name_;
    std::string collection_;
    float armatureScale_ = 1;
    float textureScale_ = 1;
    std::vector<ArmatureDefinition> armatures_;
};

} // namespace Brenso::Skeletal
