// A bounded stack that keeps only the newest items: pushing onto a full stack drops the oldest.
// Enumerates newest first. Pop and Peek on an empty stack throw std::out_of_range; IsTop of an
// empty stack is false.
#pragma once

#include <algorithm>
#include <list>
#include <stdexcept>

namespace Brenso::Game::Utils {

template <class T> class MaxStack {
public:
    // A limit below 1 is taken as 1.
    explicit MaxStack(int maxSize) : _limit(std::max(1, maxSize)) {}

    void Push(T value)
    {
        if (static_cast<int>(_list.size()) >= _limit)
            _list.pop_back();
        _list.push_front(std::move(value));
    }
    T Pop()
    {
        if (_list.empty())
            throw std::out_of_range("MaxStack is empty");
        T value = std::move(_list.front());
        _list.pop_front();
        return value;
    }
    const T& Peek() const
    {
        if (_list.empty())
            throw std::out_of_range("MaxStack is empty");
        return _list.front();
    }
    void Clear() { _list.clear(); }
    int Count() const { return static_cast<int>(_list.size()); }
    bool IsTop(const T& value) const { return !_list.empty() && _list.front() == value; }
    bool Contains(const T& value) const { return std::find(_list.begin(), _list.end(), value) != _list.end(); }

    // Newest first.
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

private:
    int _limit;
    std::list<T> _list;
};

} // namespace Brenso::Game::Utils
