/*
 * Converts the save record to and from its stream form with two mirrored functions. Encoding
 * writes the members in declaration order under their names, and decoding checks the root's class
 * name before fetching each member by name. Both sides must therefore agree on names and integer
 * widths, and a member added to one has to be added to the other.
 */
#include "framework/persistence/save_record_stream.h"

#include "platform/serial/nrbf_error.h"
#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_writer.h"
#include "platform/serial/utf8.h"

namespace VantorGameEngine {
namespace {

// Written by the encoder and compared by the decoder, so changing it makes files saved earlier
// unreadable.
constexpr const char* kClassName = "VantorGameEngine.SSaveData";
// Goes into the stream only; the decoder doesn't compare it.
constexpr const char* kLibraryName =
    "VantorGameEngine, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// A text set from outside may hold bytes that are not UTF-8; stored as U+FFFD the record can
// always be written.
std::optional<std::string> storable(const std::optional<std::string>& text) {
    // None stays none and doesn't become an empty text, so the difference is still there when the
    // record is written.
    if (!text) return std::nullopt;
    return platform::withReplacementCharacters(*text);
}

}  // namespace

std::vector<std::uint8_t> encodeSaveRecord(const SSaveData& record) {
    return platform::NrbfWriter(kClassName, kLibraryName)
        .addPrimitive("mIsNewProfil", record.mIsNewProfil)
        .addPrimitive("mCurrentStageReached", record.mCurrentStageReached)
        .addPrimitive("mAudioMusicVolume", record.mAudioMusicVolume)
        .addPrimitive("mAudioSfxVolume", record.mAudioSfxVolume)
        .addPrimitive("mIsSoundMute", record.mIsSoundMute)
        .addPrimitive("mLanguage", record.mLanguage)
        .addString("mAvatar", storable(record.mAvatar))
        .addString("mName", storable(record.mName))
        .addString("mLastGuiPage", storable(record.mLastGuiPage))
        .bytes();
}

SSaveData decodeSaveRecord(std::span<const std::uint8_t> bytes) {
    const platform::NrbfDocument document = platform::readNrbf(bytes);
    const platform::NrbfClass& root = document.root();
    // Tested before any member is read, so a stream holding another class is reported by its class
    // name and not by the first member it happens to lack.
    if (root.className() != kClassName) {
        throw platform::NrbfError("expected a " + std::string(kClassName) + " record, found " +
                                  root.className());
    }
    SSaveData record;
    // The getter widths follow the struct: 16 bits for the two flags, 8 bits for stage, volumes
    // and language.
    record.mIsNewProfil = root.getUInt16("mIsNewProfil");
    record.mCurrentStageReached = root.getUInt8("mCurrentStageReached");
    record.mAudioMusicVolume = root.getUInt8("mAudioMusicVolume");
    record.mAudioSfxVolume = root.getUInt8("mAudioSfxVolume");
    record.mIsSoundMute = root.getUInt16("mIsSoundMute");
    record.mLanguage = root.getUInt8("mLanguage");
    record.mAvatar = root.getString("mAvatar");
    record.mName = root.getString("mName");
    record.mLastGuiPage = root.getString("mLastGuiPage");
    return record;
}

}  // namespace VantorGameEngine
