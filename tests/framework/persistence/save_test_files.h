#pragma once
// Builders for save files as older builds and other tools left them.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/persistence/legacy_save_file.h"
#include "framework/persistence/save_data.h"

namespace save_test {

inline std::vector<std::uint8_t> fromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// Values off the reset ones, so a test sees which of them a load took from the file.
inline VantorGameEngine::SSaveData legacyRecord() {
    VantorGameEngine::SSaveData record;
    record.mCurrentStageReached = 4;
    record.mAudioMusicVolume = 70;
    record.mAudioSfxVolume = 80;
    record.mLanguage = 2;
    record.mAvatar = "Robot";
    record.mName = "Ann";
    record.mLastGuiPage = "Shop";
    return record;
}

// The layout has no room for an absent text: one is stored empty.
inline std::vector<std::uint8_t> legacySave(
    const VantorGameEngine::SSaveData& record = legacyRecord()) {
    std::vector<std::uint8_t> bytes(VantorGameEngine::kLegacySaveSize, 0);
    bytes[0] = static_cast<std::uint8_t>(record.mIsNewProfil);
    bytes[1] = static_cast<std::uint8_t>(record.mIsNewProfil >> 8);
    bytes[2] = record.mCurrentStageReached;
    bytes[3] = record.mAudioMusicVolume;
    bytes[4] = record.mAudioSfxVolume;
    bytes[5] = static_cast<std::uint8_t>(record.mIsSoundMute);
    bytes[6] = static_cast<std::uint8_t>(record.mIsSoundMute >> 8);
    bytes[7] = record.mLanguage;
    bytes[8] = 0xee;   // not read
    bytes[82] = 0xee;  // not read
    const auto put = [&bytes](std::size_t offset, const std::optional<std::string>& text) {
        const std::string stored = text.value_or("");
        std::copy(stored.begin(), stored.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    put(9, record.mAvatar);
    put(73, record.mName);
    put(83, record.mLastGuiPage);
    return bytes;
}

}  // namespace save_test
