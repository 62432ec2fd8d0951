// An event of the ads service, raised on the service's callback thread. A subscriber either runs
// there or names a poster (the main-thread hand-over) through which each raise is delivered, in
// the order raised. A delivery still queued when its subscriber unsubscribes is dropped, so a
// screen that has gone away is never called.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Brenso::Ads {

using Poster = std::function<void(std::function<void()>)>;

template <class... Args> class AdEvent {
public:
    using Handler = std::function<void(const Args&...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler, Poster via = {})
    {
        auto subscription = std::make_shared<Subscription>();
        subscription->handler = std::move(handler);
        subscription->via = std::move(via);
        std::lock_guard lock(mutex_);
        subscription->token = ++lastToken_;
        subscriptions_.push_back(subscription);
        return subscription->token;
    }

    void Unsubscribe(Token token)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(subscriptions_, [token](const auto& subscription) {
            if (subscription->token != token)
                return false;
            subscription->live = false;
            return true;
        });
    }

    std::size_t SubscriberCount() const
    {
        std::lock_guard lock(mutex_);
        return subscriptions_.size();
    }

    void Raise(const Args&... args) const
    {
        std::vector<std::shared_ptr<Subscription>> targets;
        {
            std::lock_guard lock(mutex_);
            targets = subscriptions_;
        }
        for (const auto& subscription : targets) {
            if (subscription->via) {
                subscription->via([subscription, args...] {
                    if (subscription->live)
                        subscription->handler(args...);
                });
            } else if (subscription->live) {
                subscription->handler(args...);
            }
        }
    }

private:
    struct Subscription {
        Token token = 0;
        Handler handler;
        Poster via;
        std::atomic<bool> live{true};
    };
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Subscription>> subscriptions_;
    Token lastToken_ = 0;
};

} // namespace Brenso::Ads
