#pragma once
// A fixed local clock and an application with a temporary data folder, for the notification
// tests.

#include <chrono>

#include "platform/services/local_clock.h"
#include "platform/testing/harness.h"

namespace notification_test {

using namespace std::chrono_literals;

inline constexpr platform::LocalDateTime kNoon = platform::LocalClock::fromLocalTime(
    std::chrono::local_days{std::chrono::year{2030} / 1 / 2} + 12h);

class FixedClock {
public:
    FixedClock() {
        platform::LocalClock::setSource([this] { return now; });
    }
    ~FixedClock() { platform::LocalClock::setSource({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    platform::LocalDateTime now = kNoon;
};

}  // namespace notification_test
