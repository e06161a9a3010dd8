/*
 * Decodes the fixed-offset save layout into a save record. A single length check covers every
 * read, since the last field starts at 83 and takes 63 bytes, ending exactly at 146; further bytes
 * are ignored.
 */
#include "framework/persistence/legacy_save_file.h"

#include <string>
#include <string_view>

#include "platform/serial/utf8.h"

namespace VantorGameEngine {
namespace {

// The low byte comes first: bytes 1 and 2 read as 1 + 2 * 256 = 513.
std::uint16_t readUInt16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// A byte that starts no well-formed sequence reads as U+FFFD, so the text can be saved again.
std::string readText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
    const auto field = bytes.subspan(offset, width);
    return platform::withReplacementCharacters(
        std::string_view(reinterpret_cast<const char*>(field.data()), field.size()));
}

}  // namespace

std::optional<SSaveData> decodeLegacySave(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kLegacySaveSize) return std::nullopt;
    SSaveData record;
    record.mIsNewProfil = readUInt16(bytes, 0);
    record.mCurrentStageReached = bytes[2];
    record.mAudioMusicVolume = bytes[3];
    record.mAudioSfxVolume = bytes[4];
    record.mIsSoundMute = readUInt16(bytes, 5);
    record.mLanguage = bytes[7];
    // Bytes 8 and 82 are skipped: the avatar covers 9 to 72 and the name 73 to 81.
    record.mAvatar = readText(bytes, 9, 64);
    record.mName = readText(bytes, 73, 9);
    record.mLastGuiPage = readText(bytes, 83, 63);
    return record;
}

}  // namespace VantorGameEngine
