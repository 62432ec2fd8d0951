// The OpenGL driver (Mesa) keeps a few allocations until the process ends and unloads itself
// before the leak checker runs, so they show up as leaks of an unknown module. While a guard
// lives, allocations are left out of the leak check; our own code is still checked by the
// headless tests. Does nothing in builds without the sanitizers.
#pragma once

extern "C" {
void __lsan_disable() __attribute__((weak));
void __lsan_enable() __attribute__((weak));
}

namespace Brenso::Render::Testing {

class DriverLeakGuard {
public:
    DriverLeakGuard()
    {
        if (__lsan_disable != nullptr)
            __lsan_disable();
    }
    ~DriverLeakGuard()
    {
        if (__lsan_enable != nullptr)
            __lsan_enable();
    }
    DriverLeakGuard(const DriverLeakGuard&) = delete;
    DriverLeakGuard& operator=(const DriverLeakGuard&) = delete;
};

} // namespace Brenso::Render::Testing
