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

    void Invoke(Args... args) const
    {
        const auto snapshot = handlers_;
        for (const auto& [id, handler] : snapshot) {
            if (IsStillAdded(id)) {
                handler(args...);
            }
        }
    }

private:
    bool IsStillAdded(int id) const
    {
        for (const auto& entry : handlers_) {
            if (entry.first == id)
                return true;
        }
        return false;
    }

    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

} // namespace Brenso::Toolkit
