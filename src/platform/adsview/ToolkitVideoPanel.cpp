// Main-thread hand-over of the stand-in video panel.
#include "platform/adsview/ToolkitVideoPanel.h"

#include "platform/adsview/VideoPanelView.h"
#include "platform/engine/Dispatcher.h"

namespace Brenso::AdsView {

std::shared_ptr<ToolkitVideoPanel> ToolkitVideoPanel::Create(VideoPanelStyle style)
{
    // The private Key keeps outside code from constructing a panel directly, while make_shared can
    // still reach the public constructor. Shared ownership is required, since OnMainThread relies
    // on weak_from_this.
    return std::make_shared<ToolkitVideoPanel>(Key{}, std::move(style));
}

ToolkitVideoPanel::ToolkitVideoPanel(Key, VideoPanelStyle style) : style_(std::move(style)) {}

void ToolkitVideoPanel::OnMainThread(std::function<void(ToolkitVideoPanel&)> action)
{
    // Weak: a panel uninstalled before the frame drains its calls is simply gone.
    Engine::Dispatcher::Post([weak = weak_from_this(), action = std::move(action)] {
        // The locked pointer also keeps the panel alive until the action has finished.
        if (auto self = weak.lock())
            action(*self);
    });
}

void ToolkitVideoPanel::Open(int secondsLeft)
{
    OnMainThread([secondsLeft](ToolkitVideoPanel& self) {
        VideoPanelView* view = self.View();
        // A dismissed view can still be reached until the frame ends, but it is about to be
        // destroyed, so a new one is built instead of restarting it.
        if (view != nullptr && !view->IsDismissed()) {
            view->Restart(secondsLeft);
        } else {
            self.view_ = Engine::MakeRef(VideoPanelView::Create(self.style_, secondsLeft));
        }
    });
}

void ToolkitVideoPanel::Countdown(int secondsLeft)
{
    OnMainThread([secondsLeft](ToolkitVideoPanel& self) {
        // Looked up when the action runs, not when it is posted, since the player may close the
        // view in between.
        if (VideoPanelView* view = self.View())
            view->LimitTo(secondsLeft);
    });
}

void ToolkitVideoPanel::Close()
{
    OnMainThread([](ToolkitVideoPanel& self) {
        // Ends the count but leaves the view on screen; removal goes through its Dismiss.
        if (VideoPanelView* view = self.View())
            view->Finish();
    });
}

} // namespace Brenso::AdsView
