// A multicast event: handlers are added and removed by id, and a handler may add or remove
// handlers (itself included) while the event is being raised.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Brenso::Toolkit {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler)
    {
        handlers_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    void Remove(int id)
    {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first == id) {
                handlers_.erase(it);
                return;
            }
        }
    }
    bool HasHandlers() const { return !handlers_.empty(); }
    void Clear() { handlers_.clear(); }

    // Runs the handlers added before the call, in the order they were added, each one only if it
    // is still added when its turn comes; handlers added meanwhile wait for the next call. Ids
    // grow along the list, so the next handler is the first one past the last id run: no copy of
    // the list is made, though a handler may change it.
    void Invoke(Args... args) const
    {
        const int lastBefore = nextId_ - 1;
        int ran = 0;
        while (const Entry* next = FirstAfter(ran, lastBefore)) {
            ran = next->first;
            // A copy: the handler may remove itself, destroying the stored one while it runs.
            const Handler handler = next->second;
            handler(args...);
        }
    }

private:
    using Entry = std::pair<int, Handler>;

    const Entry* FirstAfter(int id, int last) const
    {
        for (const Entry& entry : handlers_) {
            if (entry.first > id)
                return entry.first <= last ? &entry : nullptr;
        }
        return nullptr;
    }

    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

} // namespace Brenso::Toolkit
