#pragma once
// Calendar days of the device's local time, as the daily gift counts them and as files write
// them ("2027-01-03").

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace VantorGame {

using CalendarDay = std::chrono::local_days;

// The local day now (platform::LocalClock, which tests can set).
[[nodiscard]] CalendarDay today();
[[nodiscard]] std::string formatDay(CalendarDay day);
// A real date written "YYYY-MM-DD", or none.
[[nodiscard]] std::optional<CalendarDay> parseDay(std::string_view text);

}  // namespace VantorGame
