// Gives a setting another value until the end of the enclosing block.
#pragma once

#include <utility>

namespace kestrel {

template <typename T>
class ScopedValue {
public:
    ScopedValue(T& setting, T value)
        : setting_(setting), previous_(std::exchange(setting, std::move(value))) {}
    ~ScopedValue() { setting_ = std::move(previous_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& setting_;
    T previous_;
};

}  // namespace kestrel
