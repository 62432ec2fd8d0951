// Frame animation playback.
#include "platform/toolkit/SpriteAnimator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/Sprite.h"

namespace Brenso::Toolkit {

// Advances a clip's time and puts the matching frame on the object's Sprite. Both Play forms reset
// the time and show the first frame at once; Update then adds the frame delta, asks the clip for
// its frame and passes it to Show. Show switches the sprite only when the frame number changes, so
// the code that starts or changes a clip resets frame_ to -1 first.
AnimationClip* SpriteAnimator::DefaultClip() const
{
    if (!library_ || defaultClipId_ < 0 || defaultClipId_ >= static_cast<int>(library_->Clips().size())) {
        return nullptr;
    }
    return &library_->Clips()[static_cast<std::size_t>(defaultClipId_)];
}

void SpriteAnimator::Play()
{
    if (DefaultClip() != nullptr) {
        current_ = defaultClipId_;
        clipTime_ = 0.0;
        playing_ = true;
        // Without this reset, Show would skip frame 0 if the previous clip had also stopped on its
        // frame 0.
        frame_ = -1;
        Show(*CurrentClip(), CurrentClip()->FrameAt(0.0));
    }
}

bool SpriteAnimator::Play(const std::string& clipName)
{
    const int id = library_ ? library_->GetClipIdByName(clipName) : -1;
    // An unknown name returns before anything changes, so a clip already playing carries on.
    if (id < 0) {
        return false;
    }
    current_ = id;
    clipTime_ = 0.0;
    playing_ = true;
    frame_ = -1;
    Show(*CurrentClip(), CurrentClip()->FrameAt(0.0));
    return true;
}

void SpriteAnimator::Stop() { playing_ = false; }

void SpriteAnimator::SetFrame(int clipId, int frame)
{
    if (!library_ || clipId < 0 || clipId >= static_cast<int>(library_->Clips().size())) {
        return;
    }
    if (clipId != current_) {
        frame_ = -1; // frame numbers of another clip show other pictures
    }
    current_ = clipId;
    Show(library_->Clips()[static_cast<std::size_t>(clipId)], frame);
}

void SpriteAnimator::Update()
{
    AnimationClip* clip = CurrentClip();
    if (!playing_ || clip == nullptr) {
        return;
    }
    clipTime_ += Engine::Time::DeltaTime();
    // Showing comes before the end check, so a long delta that overshoots a Once clip still leaves
    // its last frame visible.
    Show(*clip, clip->FrameAt(clipTime_));
    if (clip->IsFinishedAt(clipTime_)) {
        // Cleared before the event, so a handler may call Play and its new playback is not
        // switched off afterwards.
        playing_ = false;
        OnAnimationCompleted.Invoke(this, clip);
    }
}

void SpriteAnimator::Show(const AnimationClip& clip, int frame)
{
    // An index out of range, including the -1 of an empty clip, keeps the current picture.
    if (frame < 0 || frame >= static_cast<int>(clip.frames.size()) || frame == frame_) {
        return;
    }
    frame_ = frame;
    const AnimationFrame& shown = clip.frames[static_cast<std::size_t>(frame)];
    Sprite* sprite = GetGameObject().GetComponent<Sprite>();
    if (sprite != nullptr && shown.collection) {
        sprite->SwitchCollectionAndSprite(shown.collection, shown.spriteId);
    }
}

} // namespace Brenso::Toolkit
