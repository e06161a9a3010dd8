#pragma once
// The framework's save record of one profile.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace VantorGameEngine {

// Member order and types are those of the record save file. A fresh record holds the reset
// values.
struct SSaveData {
    static void reflect(platform::TypeBuilder<SSaveData>& type);

    std::uint16_t mIsNewProfil = 1;  // 1 until the profile has been loaded from a file
    std::uint8_t mCurrentStageReached = 0;
    std::uint8_t mAudioMusicVolume = 40;  // 0..100
    std::uint8_t mAudioSfxVolume = 50;    // 0..100
    std::uint16_t mIsSoundMute = 0;       // only 1 silences; any other non-zero reads as muted
    std::uint8_t mLanguage = 0;
    // A stored file may hold none for any of the texts.
    std::optional<std::string> mAvatar = "Avatar";
    std::optional<std::string> mName = "Player1";
    std::optional<std::string> mLastGuiPage;

    // One line for the log.
    [[nodiscard]] std::string ToString() const;
    // A flipped bit must not reach the mixer: takes the volumes back into 0..100 and says
    // what changed, each as "music volume of 150, outside 0 to 100; taken as 100".
    std::vector<std::string> ClampVolumes();
};

}  // namespace VantorGameEngine
