// Plays clips of a frame-animation library on the plain sprite of the same object, on the
// engine's frame clock.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/toolkit/Event.h"
#include "platform/toolkit/SpriteAnimation.h"

namespace Brenso::Toolkit {

class SpriteAnimator : public Engine::Component {
public:
    const std::shared_ptr<SpriteAnimationLibrary>& Library() const { return library_; }
    void SetLibrary(std::shared_ptr<SpriteAnimationLibrary> library) { library_ = std::move(library); }
    // The clip Play() without a name plays.
    AnimationClip* DefaultClip() const;
    void SetDefaultClipId(int id) { defaultClipId_ = id; }
    int DefaultClipId() const { return defaultClipId_; }

    void Play();
    // False when the library has no clip of that name.
    bool Play(const std::string& clipName);
    void Stop();
    bool IsPlaying() const { return playing_; }
    AnimationClip* CurrentClip() const
    {
        return current_ >= 0 && library_ ? &library_->Clips()[static_cast<std::size_t>(current_)] : nullptr;
    }
    int CurrentFrame() const { return frame_; }
    // Shows a frame of a clip without playing it.
    void SetFrame(int clipId, int frame);

    Event<SpriteAnimator*, AnimationClip*> OnAnimationCompleted;

    void Update() override;

private:
    void Show(const AnimationClip& clip, int frame);

    std::shared_ptr<SpriteAnimationLibrary> library_;
    int defaultClipId_ = 0;
    int current_ = -1;
    int frame_ = -1;
    double clipTime_ = 0.0;
    bool playing_ = false;
};

} // namespace Brenso::Toolkit
