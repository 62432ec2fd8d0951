// What shows the stand-in video: a full-screen panel with a countdown. The ads service calls it on
// its callback thread; a drawing implementation hands the state to the frame loop itself. Without
// a panel the countdown runs headless.
#pragma once

namespace Brenso::Ads {

class VideoPanel {
public:
    virtual ~VideoPanel() = default;
    virtual void Open(int secondsLeft) = 0;
    virtual void Countdown(int secondsLeft) = 0;
    virtual void Close() = 0;
};

} // namespace Brenso::Ads
