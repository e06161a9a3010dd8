/*
 * Answers device queries from one mutex-guarded record: a scripted value wins outright, otherwise
 * the graphics source or the defaults supply the base and the measured system memory overwrites
 * its memory field.
 */
#include "platform/services/device_info.h"

#include <unistd.h>

#include <fstream>
#include <mutex>
#include <string>

namespace platform {
namespace {

struct Sources {
    std::mutex mutex;
    std::function<DeviceInfo()> graphics;
    std::optional<DeviceInfo> scripted;
};

Sources& sources() {
    static Sources s;
    return s;
}

}  // namespace

int readSystemMemoryMB() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kilobytes = 0;
    // Each pass takes a name and a number, then skips the rest of the line. "MemTotal: 16384000
    // kB" gives 16384000 / 1024 = 16000 MB.
    while (meminfo >> key >> kilobytes) {
        if (key == "MemTotal:") return static_cast<int>(kilobytes / 1024);
        meminfo.ignore(256, '\n');
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

DeviceInfo DeviceInfo::current() {
    Sources& s = sources();
    std::lock_guard lock(s.mutex);
    if (s.scripted) return *s.scripted;
    // The source runs with the mutex held, so it must not call DeviceInfo's static functions
    // itself.
    DeviceInfo info = s.graphics ? s.graphics() : DeviceInfo{};
    info.systemMemoryMB = readSystemMemoryMB();
    return info;
}

void DeviceInfo::setGraphicsSource(std::function<DeviceInfo()> source) {
    Sources& s = sources();
    std::lock_guard lock(s.mutex);
    s.graphics = std::move(source);
}

void DeviceInfo::script(std::optional<DeviceInfo> info) {
    Sources& s = sources();
    std::lock_guard lock(s.mutex);
    s.scripted = std::move(info);
}

}  // namespace platform
