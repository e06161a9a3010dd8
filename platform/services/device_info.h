#pragma once
// What the device offers: memory, texture support and the kind of build.
//
// System memory comes from /proc/meminfo (MemTotal), falling back to sysconf. A desktop has
// no portable way to ask the GPU driver for its memory, so graphics values come from a
// settable source whose defaults describe an ordinary desktop GPU: 1024 MB, ETC2 RGBA8
// supported (OpenGL ES 3.0 requires it), 4096 px textures. The window backend may set the
// real values once it has a GL context; tests script the whole record.

#include <functional>
#include <optional>

namespace platform {

struct DeviceInfo {
    int graphicsMemoryMB = 1024;
    int systemMemoryMB = 0;
    int maxTextureSize = 4096;
    bool supportsEtc2Rgba8 = true;
    // A phone or tablet build.
    bool isMobilePlatform = false;
    // A run that reads assets straight from the assets folder instead of bundles: the
    // editor, and the desktop build, which ships no bundles.
    bool isEditor = true;

    // The running device: the scripted record when one is set, otherwise the graphics
    // source's values with the system memory read from Linux.
    static DeviceInfo current();
    // Replaces the graphics values (memory, texture size, formats, build kind) of current().
    static void setGraphicsSource(std::function<DeviceInfo()> source);
    // Makes current() answer exactly `info`; none goes back to the device.
    static void script(std::optional<DeviceInfo> info);
};

// MemTotal of /proc/meminfo in MB, or sysconf's physical pages when that cannot be read.
[[nodiscard]] int readSystemMemoryMB();

}  // namespace platform
