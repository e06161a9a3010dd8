// Feeds arbitrary bytes to the reader of the notifications record file. A refusal is a
// std::runtime_error; every record it does hand out must carry UTF-8 texts and a delivery
// time that the calendar can show.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "framework/services/notifications/default_serializer.h"
#include "platform/serial/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace std::chrono;
    try {
        const auto decoded = VantorGameEngine::MobileNotifications::DecodeNotificationRecords(
            std::string_view(reinterpret_cast<const char*>(data), size));
        for (const auto& r : decoded.records) {
            for (const auto* text : {&r.title, &r.body, &r.subtitle, &r.group}) {
                if (!platform::isValidUtf8(*text)) std::abort();
            }
            const auto local = platform::LocalClock::toLocalTime(r.deliveryTime);
            const year_month_day date{floor<days>(local)};
            if (!date.ok()) std::abort();
        }
    } catch (const std::runtime_error&) {
        // Refusing damaged input is the reader's job.
    }
    return 0;
}
