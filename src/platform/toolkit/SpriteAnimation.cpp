// Frame-animation libraries.
#include "platform/toolkit/SpriteAnimation.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Brenso::Toolkit {

// Maps clip time to frame numbers and loads clip libraries from JSON. FrameAt keeps no state: it
// counts whole steps of seconds * fps and lets the wrap mode fold that count into the frame range.
// FromBytes leaves each frame with a sprite name but no collection and id -1, so SetCollection has
// to run before the frames refer to real sprites.
int AnimationClip::FrameAt(double seconds) const
{
    const int count = static_cast<int>(frames.size());
    if (count == 0) {
        return -1;
    }
    // Negative times count as 0, and a rate of 0 or less holds the clip on its first frame.
    const long long step = fps > 0.0f ? static_cast<long long>(std::floor(std::max(0.0, seconds) * fps)) : 0;
    switch (wrapMode) {
    case WrapMode::Loop:
        return static_cast<int>(step % count);
    case WrapMode::Once:
        return static_cast<int>(std::min<long long>(step, count - 1));
    case WrapMode::PingPong: {
        // A single frame would make the period 0, and the remainder below would divide by zero.
        if (count == 1)
            return 0;
        const long long period = 2LL * (count - 1);
        const long long phase = step % period;
        // Four frames give a period of 6, so steps 0 to 6 show 0, 1, 2, 3, 2, 1, 0; neither end
        // frame is shown twice in a row.
        return static_cast<int>(phase < count ? phase : period - phase);
    }
    }
    return 0;
}

bool AnimationClip::IsFinishedAt(double seconds) const
{
    // The last frame gets its full time: three frames at 10 fps reach the last at 0.2 s and finish
    // at 0.3 s. An empty Once clip with a positive rate is finished at time 0.
    return wrapMode == WrapMode::Once && fps > 0.0f && seconds * fps >= static_cast<double>(frames.size());
}

void AnimationClip::SetCollection(const std::shared_ptr<SpriteCollection>& collection)
{
    for (AnimationFrame& frame : frames) {
        frame.collection = collection;
        // An unknown sprite name also yields -1, and passing null clears earlier ids.
        frame.spriteId = collection ? collection->GetSpriteIdByName(frame.spriteName) : -1;
    }
}

std::shared_ptr<SpriteAnimationLibrary> SpriteAnimationLibrary::FromBytes(std::string bytes,
                                                                          const std::string& resourcePath)
{
    // Malformed JSON or a missing required key throws; only "fps" and "wrap" have defaults.
    const nlohmann::json root = nlohmann::json::parse(bytes);
    auto library = std::make_shared<SpriteAnimationLibrary>();
    library->name_ = root.at("library").get<std::string>();
    for (const nlohmann::json& entry : root.at("clips")) {
        AnimationClip clip;
        clip.name = entry.at("name").get<std::string>();
        clip.fps = entry.value("fps", 30.0f);
        const std::string wrap = entry.value("wrap", std::string("Loop"));
        // The match is case-sensitive, so "loop" is rejected.
        if (wrap == "Loop")
            clip.wrapMode = WrapMode::Loop;
        else if (wrap == "Once")
            clip.wrapMode = WrapMode::Once;
        else if (wrap == "PingPong")
            clip.wrapMode = WrapMode::PingPong;
        else
            throw std::runtime_error("unknown wrap mode " + wrap + " in " + resourcePath);
        for (const nlohmann::json& frame : entry.at("frames")) {
            clip.frames.push_back({nullptr, frame.get<std::string>(), -1});
        }
        library->clips_.push_back(std::move(clip));
    }
    return library;
}

int SpriteAnimationLibrary::GetClipIdByName(const std::string& name) const
{
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        // When names repeat, the first clip wins.
        if (clips_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AnimationClip* SpriteAnimationLibrary::GetClipByName(const std::string& name)
{
    const int id = GetClipIdByName(name);
    // The pointer refers into the vector, so adding or removing clips through Clips() can
    // invalidate it.
    return id < 0 ? nullptr : &clips_[static_cast<std::size_t>(id)];
}

} // namespace Brenso::Toolkit
