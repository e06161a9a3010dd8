#pragma once
// A fresh folder under the system's temporary folder (or another), removed with its content
// when the object goes out of scope.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

namespace platform::testing_support {

class TempFolder {
public:
    explicit TempFolder(
        const std::filesystem::path& under = std::filesystem::temp_directory_path()) {
        static std::atomic<unsigned> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = under / ("vantor-test-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) +
                         "-" + std::to_string(counter.fetch_add(1)));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& p) const {
        return path_ / p;
    }

private:
    std::filesystem::path path_;
};

}  // namespace platform::testing_support
