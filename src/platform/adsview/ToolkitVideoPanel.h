// The stand-in video drawn with the toolkit. The ad service calls it on its own thread; each
// call is handed to the main thread and applied there in the order made. Install it with
//   Ads::AdsService::Instance().GetRewardedVideo().SetPanel(AdsView::ToolkitVideoPanel::Create());
// The service's countdown decides when the video ends and raises rewarded and closed itself; the
// panel shows that countdown and, once it has ended, lets the player close the panel.
#pragma once

#include <functional>
#include <memory>

#include "platform/ads/VideoPanel.h"
#include "platform/adsview/VideoPanelStyle.h"
#include "platform/engine/Ref.h"

namespace Brenso::AdsView {

class VideoPanelView;

class ToolkitVideoPanel : public Ads::VideoPanel, public std::enable_shared_from_this<ToolkitVideoPanel> {
    struct Key {};

public:
    static std::shared_ptr<ToolkitVideoPanel> Create(VideoPanelStyle style = {});
    ToolkitVideoPanel(Key, VideoPanelStyle style);

    // Any thread. Opening while shown starts the countdown again on the same panel; the other
    // calls do nothing while no panel is shown (the player may have closed it already).
    void Open(int secondsLeft) override;
    void Countdown(int secondsLeft) override;
    void Close() override;

    // Main thread: the panel while it is shown (until the end of the frame it is closed in), or
    // null.
    VideoPanelView* View() const { return view_.Get(); }

private:
    void OnMainThread(std::function<void(ToolkitVideoPanel&)> action);

    const VideoPanelStyle style_;
    Engine::Ref<VideoPanelView> view_; // main thread only
};

} // namespace Brenso::AdsView
