// The drawn stand-in video: a full-screen dim with a panel, a title, a large seconds countdown
// and a close button that appears only once the countdown has ended. It lives on its own camera
// above every screen, survives scene loads, and swallows every press while shown so nothing
// underneath can be touched. The countdown runs on the unscaled frame clock, so a paused game
// does not freeze the video; the ad service's own count can only pull it down.
#pragma once

#include <string>

#include "platform/adsview/VideoPanelStyle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Brenso::Render {
class Camera;
}

namespace Brenso::Toolkit {
class TextMesh;
class TouchItem;
} // namespace Brenso::Toolkit

namespace Brenso::AdsView {

class VideoPanelView : public Engine::Component {
public:
    // Builds the whole panel as a new root object in the active scene, counting down from
    // `seconds`. Main thread.
    static VideoPanelView* Create(const VideoPanelStyle& style, int seconds);

    // Starts the countdown again at `seconds`; the close button hides until it ends.
    void Restart(int seconds);
    // The video has at most `secondsLeft` left: a countdown that lags behind catches up.
    void LimitTo(int secondsLeft);
    // The video is over: the countdown shows 0 and the close button appears.
    void Finish();
    // What the close button does: the panel goes away at the end of this frame. Only once the
    // countdown has ended; earlier calls do nothing.
    void Dismiss();

    int SecondsShown() const;
    bool HasEnded() const { return ended_; }
    bool IsDismissed() const { return dismissed_; }

    Render::Camera* PanelCamera() const { return camera_.Get(); }
    Toolkit::TextMesh* TitleText() const { return title_.Get(); }
    Toolkit::TextMesh* CountdownText() const { return countdown_.Get(); }
    Toolkit::TouchItem* CloseButton() const { return closeButton_.Get(); }

    void Update() override;

private:
    void Build(const VideoPanelStyle& style);
    void Refresh();

    Engine::Ref<Render::Camera> camera_;
    Engine::Ref<Toolkit::TextMesh> title_;
    Engine::Ref<Toolkit::TextMesh> countdown_;
    Engine::Ref<Toolkit::TouchItem> closeButton_;
    double remaining_ = 0.0;
    // The frame that opens the panel does not count: its step was spent before the panel showed.
    bool skipStep_ = true;
    bool ended_ = false;
    bool dismissed_ = false;
};

} // namespace Brenso::AdsView
