// Frame-animation libraries ("Animation/<lib>"): named clips of sprite frames with a frame rate
// and a wrap mode. A frame names its sprite; its collection is given by whoever attaches the
// library (frames read from a file carry none until then).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/toolkit/SpriteCollection.h"

namespace Brenso::Toolkit {

enum class WrapMode { Loop, Once, PingPong };

struct AnimationFrame {
    std::shared_ptr<SpriteCollection> collection;
    std::string spriteName;
    int spriteId = -1; // resolved against the collection when it is set
};

struct AnimationClip {
    std::string name;
    float fps = 30.0f;
    WrapMode wrapMode = WrapMode::Loop;
    std::vector<AnimationFrame> frames;

    // The frame index shown `seconds` after the clip started; -1 for a clip without frames.
    int FrameAt(double seconds) const;
    // Once clips end after their last frame; the others never end.
    bool IsFinishedAt(double seconds) const;
    void SetCollection(const std::shared_ptr<SpriteCollection>& collection);
};

class SpriteAnimationLibrary : public Engine::Asset {
public:
    static std::shared_ptr<SpriteAnimationLibrary> FromBytes(std::string bytes, const std::string& resourcePath);

    const std::string& Name() const { return name_; }
    std::vector<AnimationClip>& Clips() { return clips_; }
    const std::vector<AnimationClip>& Clips() const { return clips_; }
    // -1 when no clip has the name.
    int GetClipIdByName(const std::string& name) const;
    AnimationClip* GetClipByName(const std::string& name);

private:
    std::string name_;
    std::vector<AnimationClip> clips_;
};

} // namespace Brenso::Toolkit
