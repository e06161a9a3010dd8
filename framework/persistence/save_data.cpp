/*
 * Gives the save record its log line, its range check and its field list. The log line prints the
 * stored values as they are, so a caller that wants to show an out-of-range volume must build the
 * line before clamping. The white-space helper serves the avatar text in that line and leaves the
 * record itself unchanged.
 */
#include "framework/persistence/save_data.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/type_registry.h"

namespace VantorGameEngine {
namespace {

// White space as the platform's text trimming knows it, in UTF-8.
constexpr std::array<std::string_view, 25> kWhiteSpace = {" ",
                                                          "\t",
                                                          "\n",
                                                          "\v",
                                                          "\f",
                                                          "\r",
                                                          "\xc2\x85",
                                                          "\xc2\xa0",
                                                          "\xe1\x9a\x80",
                                                          "\xe2\x80\x80",
                                                          "\xe2\x80\x81",
                                                          "\xe2\x80\x82",
                                                          "\xe2\x80\x83",
                                                          "\xe2\x80\x84",
                                                          "\xe2\x80\x85",
                                                          "\xe2\x80\x86",
                                                          "\xe2\x80\x87",
                                                          "\xe2\x80\x88",
                                                          "\xe2\x80\x89",
                                                          "\xe2\x80\x8a",
                                                          "\xe2\x80\xa8",
                                                          "\xe2\x80\xa9",
                                                          "\xe2\x80\xaf",
                                                          "\xe2\x81\x9f",
                                                          "\xe3\x80\x80"};

// Each pass tries the whole table at both ends, and passes repeat until one removes nothing. For "
// \t A" the first pass takes the space and the tab, the second takes the space behind the tab, and
// the third ends the loop. The result is a view into the caller's text, so that text must outlive
// it.
std::string_view trimWhiteSpace(std::string_view text) {
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        for (std::string_view space : kWhiteSpace) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                trimmed = true;
            }
            // Entries of two or three bytes are compared whole, so a UTF-8 character that merely
            // shares a byte with one of them is not cut.
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                trimmed = true;
            }
        }
    }
    return text;
}

}  // namespace

// The one-byte fields widen to int in std::to_string and appear as numbers, not characters. An
// absent text leaves its label with nothing after it, and of the three texts the avatar alone is
// trimmed.
std::string SSaveData::ToString() const {
    std::string line = "IsNewProfil " + std::to_string(mIsNewProfil) + " mCurrentStageReach " +
                       std::to_string(mCurrentStageReached) + " audio music " +
                       std::to_string(mAudioMusicVolume) + " sfx volume " +
                       std::to_string(mAudioSfxVolume) + " mute " + std::to_string(mIsSoundMute) +
                       " lan " + std::to_string(mLanguage) + " avatar ";
    if (mAvatar) line += trimWhiteSpace(*mAvatar);
    line += " name ";
    if (mName) line += *mName;
    line += " gui ";
    if (mLastGuiPage) line += *mLastGuiPage;
    return line;
}

std::vector<std::string> SSaveData::ClampVolumes() {
    std::vector<std::string> changed;
    // Pointers, so that the loop writes to the record itself.
    const std::pair<std::uint8_t*, const char*> volumes[] = {{&mAudioMusicVolume, "music volume"},
                                                             {&mAudioSfxVolume, "sfx volume"}};
    for (const auto& [volume, what] : volumes) {
        // The volumes are unsigned, so the upper bound is the one to test; 100 itself passes.
        if (*volume <= 100) continue;
        // The message is built before the assignment because it quotes the old value.
        changed.push_back(std::string(what) + " of " + std::to_string(*volume) +
                          ", outside 0 to 100; taken as 100");
        *volume = 100;
    }
    return changed;
}

// Lists the nine members in their declared order, under their exact names.
void SSaveData::reflect(platform::TypeBuilder<SSaveData>& type) {
    type.name("VantorGameEngine.SSaveData")
        .field("mIsNewProfil", &SSaveData::mIsNewProfil)
        .field("mCurrentStageReached", &SSaveData::mCurrentStageReached)
        .field("mAudioMusicVolume", &SSaveData::mAudioMusicVolume)
        .field("mAudioSfxVolume", &SSaveData::mAudioSfxVolume)
        .field("mIsSoundMute", &SSaveData::mIsSoundMute)
        .field("mLanguage", &SSaveData::mLanguage)
        .field("mAvatar", &SSaveData::mAvatar)
        .field("mName", &SSaveData::mName)
        .field("mLastGuiPage", &SSaveData::mLastGuiPage);
}

}  // namespace VantorGameEngine
