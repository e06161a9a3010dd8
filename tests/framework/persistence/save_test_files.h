#pragma once
// Builders for save files as older builds and other tools left them.

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/persistence/legacy_save_file.h"

namespace save_test {

inline std::vector<std::uint8_t> fromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

struct LegacyValues {
    std::uint16_t isNewProfil = 1;
    std::uint8_t stageReached = 4;
    std::uint8_t music = 70;
    std::uint8_t sfx = 80;
    std::uint16_t mute = 0;
    std::uint8_t language = 2;
    std::string avatar = "Robot";
    std::string name = "Ann";
    std::string guiPage = "Shop";
};

inline std::vector<std::uint8_t> legacySave(const LegacyValues& v) {
    std::vector<std::uint8_t> bytes(VantorGameEngine::kLegacySaveSize, 0);
    bytes[0] = static_cast<std::uint8_t>(v.isNewProfil);
    bytes[1] = static_cast<std::uint8_t>(v.isNewProfil >> 8);
    bytes[2] = v.stageReached;
    bytes[3] = v.music;
    bytes[4] = v.sfx;
    bytes[5] = static_cast<std::uint8_t>(v.mute);
    bytes[6] = static_cast<std::uint8_t>(v.mute >> 8);
    bytes[7] = v.language;
    bytes[8] = 0xee;   // not read
    bytes[82] = 0xee;  // not read
    const auto put = [&bytes](std::size_t offset, const std::string& text) {
        std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    put(9, v.avatar);
    put(73, v.name);
    put(83, v.guiPage);
    return bytes;
}

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("vantor-save-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace save_test
