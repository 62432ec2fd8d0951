// Result: a value or the reason it could not be made. Bad input to the engine returns an error
// result; the engine never asserts on caller data.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Brenso::Physics {

template <typename T> class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result Failure(std::string error)
    {
        Result r;
        r.error_ = std::move(error);
        return r;
    }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    const T& Value() const& { return *value_; }
    T& Value() & { return *value_; }
    // By value, so a loop over Create(...).Value() never dangles.
    T Value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    const T& operator*() const { return *value_; }
    const std::string& Error() const { return error_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

} // namespace Brenso::Physics
