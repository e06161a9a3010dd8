/*
 * Keeps one profile's record in memory and moves it to and from disk. Load picks the source and
 * derives the current stage from the furthest one reached; setters change memory only, so Save
 * must be called for a change to reach the disk. The next update then runs SaveFlush, which writes
 * the record, the user data and the version file. The current stage is a single byte, from which
 * world and level are computed with mNbLevelsPerWorld. An attached user data manager follows each
 * load, save, reset and delete.
 */
#include "framework/persistence/persistent_datas_manager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "framework/persistence/legacy_save_file.h"
#include "framework/persistence/save_record_stream.h"
#include "framework/persistence/untruncated_write.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/serial/nrbf_error.h"
#include "platform/serial/utf8.h"
#include "platform/services/atomic_file.h"

namespace VantorGameEngine {
namespace {

// Takes 64 bits so that the caller's product or sum cannot overflow before the check. World 30
// with 10 levels each gives 300 and throws.
std::uint8_t checkedStage(std::int64_t stage) {
    if (stage < 0 || stage > 255) {
        throw std::overflow_error("Value was either too large or too small for an unsigned byte: " +
                                  std::to_string(stage));
    }
    return static_cast<std::uint8_t>(stage);
}

// Keeps the low eight bits: 256 becomes 0, and 0 minus 1 becomes 255.
std::uint8_t wrappedStage(unsigned stage) { return static_cast<std::uint8_t>(stage); }

}  // namespace

void PersistentDatasManager::update() {
    if (mustSave) {
        try {
            SaveFlush();
        } catch (const std::exception& e) {
            // Still dirty: the write is tried again next frame.
            platform::Log::error(std::string("Save failed ") + e.what());
        }
    }
    // Runs even when the save above has failed, since the exception is caught there.
    if (mUserDatasMgr != nullptr) mUserDatasMgr->Update(platform::Time::deltaTime());
}

// Does not mark the record dirty; a caller that wants the reset values on disk must do so, as Load
// does.
void PersistentDatasManager::ResetSaveData() {
    mSaveData = SSaveData{};
    mCurrentStage = 0;
    if (mUserDatasMgr != nullptr) mUserDatasMgr->ResetSaveData();
}

void PersistentDatasManager::SaveFlush() {
    writeRecordFile();
    if (mUserDatasMgr != nullptr) mUserDatasMgr->Save(mCurrentProfilLoaded);
    writeVersionFile();
    // Cleared last, so an exception from any of the writes leaves the record dirty.
    mustSave = false;
}

bool PersistentDatasManager::Load(std::int16_t _profil) {
    mCurrentProfilLoaded = _profil;
    PatchToVersion(kVersionCode);
    const std::filesystem::path record = recordFile(_profil);
    const std::filesystem::path legacy = legacyFile(_profil);
    if (std::filesystem::exists(record)) {
        const std::vector<std::uint8_t> bytes = platform::readFileBytes(record);
        try {
            // The decoder's result is assigned only if it returns, so a damaged file leaves the
            // record in memory unchanged.
            mSaveData = decodeSaveRecord(bytes);
        } catch (const platform::NrbfError& e) {
            throw platform::NrbfError("cannot read " + record.string() + ": " + e.what());
        }
    } else if (std::filesystem::exists(legacy)) {
        const std::vector<std::uint8_t> bytes = platform::readFileBytes(legacy);
        const std::optional<SSaveData> stored = decodeLegacySave(bytes);
        if (!stored) {
            throw platform::FileError("cannot read", legacy,
                                      "a legacy save file needs " +
                                          std::to_string(kLegacySaveSize) + " bytes, it holds " +
                                          std::to_string(bytes.size()));
        }
        // Loading a legacy file does not mark the record dirty. Once a save has written the new
        // record file, later loads prefer that one.
        mSaveData = *stored;
        platform::Log::info(mSaveData.ToString());
    } else {
        // With no file the profile starts from reset values, and the dirty flag makes the next
        // update create its file.
        ResetSaveData();
        mustSave = true;
        return true;
    }
    clampStoredValues(std::filesystem::exists(record) ? record : legacy);
    // Whatever the file held, a profile read from disk counts as existing, which is what
    // HasSaveData reports.
    mSaveData.mIsNewProfil = 0;
    mCurrentStage = mSaveData.mCurrentStageReached;
    // Starts no further than the last stage of the first world: with 10 levels per world and stage
    // 14 reached, the current stage is 9, while the reached stage stays 14.
    if (mNbLevelsPerWorld >= 1 && mSaveData.mCurrentStageReached >= mNbLevelsPerWorld) {
        mCurrentStage = static_cast<std::uint8_t>(mNbLevelsPerWorld - 1);
    }
    if (mUserDatasMgr != nullptr) mUserDatasMgr->Load(_profil);
    return true;
}

void PersistentDatasManager::clampStoredValues(const std::filesystem::path& from) {
    for (const std::string& change : mSaveData.ClampVolumes())
        platform::Log::error(from.string() + " held a " + change);
}

void PersistentDatasManager::Delete(std::int16_t _profil) {
    mCurrentProfilLoaded = _profil;
    // Removing a file that does not exist is not an error, so either file may be absent.
    std::filesystem::remove(recordFile(_profil));
    std::filesystem::remove(legacyFile(_profil));
    if (mUserDatasMgr != nullptr) mUserDatasMgr->Delete(_profil);
    // Profile 0 becomes the loaded one. If it was the one deleted, this load finds no file and
    // starts it afresh.
    Load(0);
}

bool PersistentDatasManager::PatchToVersion(int /*_versionCode*/) {
    // No format change has needed a patch yet; the stored code only has to be readable.
    const std::filesystem::path path = versionFile();
    // The version file is written as four bytes; a shorter one is only logged and does not stop
    // the load.
    if (std::filesystem::exists(path) && platform::readFileBytes(path).size() < 4) {
        platform::Log::error("Version file too short " + path.string());
    }
    return true;
}

int PersistentDatasManager::GetMusicVolume() const {
    // Muting hides the stored volume without changing it, so unmuting brings it back.
    return mSaveData.mIsSoundMute == 1 ? 0 : mSaveData.mAudioMusicVolume;
}

int PersistentDatasManager::GetSfxVolume() const {
    return mSaveData.mIsSoundMute == 1 ? 0 : mSaveData.mAudioSfxVolume;
}

void PersistentDatasManager::SetMusicVolume(int _vol) {
    // Clamped before narrowing: 300 becomes 100, where the cast alone would give 44.
    mSaveData.mAudioMusicVolume = static_cast<std::uint8_t>(std::clamp(_vol, 0, 100));
}

void PersistentDatasManager::SetSfxVolume(int _vol) {
    mSaveData.mAudioSfxVolume = static_cast<std::uint8_t>(std::clamp(_vol, 0, 100));
}

void PersistentDatasManager::SetPlayerName(const std::string& _name, std::uint16_t _profil) {
    if (_profil < MAX_PROFIL) mSaveData.mName = platform::withReplacementCharacters(_name);
}

std::string PersistentDatasManager::GetPlayerName(std::uint16_t _profil) const {
    if (_profil >= MAX_PROFIL) return "Player1";
    return mSaveData.mName.value_or("Player1");
}

std::string PersistentDatasManager::GetLastGuiPage() const {
    return mSaveData.mLastGuiPage.value_or("");
}

void PersistentDatasManager::SetCurrentStageReached(std::uint8_t val) {
    mSaveData.mCurrentStageReached = std::max(mSaveData.mCurrentStageReached, val);
}

void PersistentDatasManager::IncreaseCurrentStageReached(int _val) {
    // A negative step works through unsigned wrapping: 5 plus -7 gives 254.
    mSaveData.mCurrentStageReached =
        wrappedStage(mSaveData.mCurrentStageReached + static_cast<unsigned>(_val));
}

void PersistentDatasManager::SetCurrentStage(std::int16_t _world, std::int16_t _level) {
    // Must come first: it sets the world's first stage, to which the level is added, and may throw
    // before anything has changed. World 2 and level 3 with 10 levels per world give 20, then 23.
    SetCurrentWorld(_world);
    mCurrentStage = wrappedStage(mCurrentStage + static_cast<unsigned>(_level));
}

void PersistentDatasManager::SetCurrentWorld(int _world) {
    mCurrentStage = checkedStage(std::int64_t{_world} * mNbLevelsPerWorld);
}

void PersistentDatasManager::SetCurrentLevel(int _level) {
    // Keeps the current world: at stage 23 with 10 levels per world, level 5 gives 25.
    mCurrentStage = checkedStage(_level + std::int64_t{mNbLevelsPerWorld} * GetCurrentWorld());
}

std::uint8_t PersistentDatasManager::GetNextStage() const {
    return wrappedStage(mCurrentStage + 1u);
}

std::uint8_t PersistentDatasManager::GetPrevStage() const {
    return wrappedStage(mCurrentStage - 1u);
}

std::int16_t PersistentDatasManager::GetWorldFromStage(std::uint8_t _stage) const {
    // The zero check avoids a division by zero.
    return static_cast<std::int16_t>(mNbLevelsPerWorld == 0 ? 0 : _stage / mNbLevelsPerWorld);
}

std::int16_t PersistentDatasManager::GetLevelFromStage(std::uint8_t _stage) const {
    return static_cast<std::int16_t>(mNbLevelsPerWorld == 0 ? _stage : _stage % mNbLevelsPerWorld);
}

bool PersistentDatasManager::IsStageChanged() const {
    // Stage 9 with 10 levels per world is followed by stage 10, which lies in world 1, so the
    // answer is true.
    return GetWorldFromStage(GetNextStage()) != GetWorldFromStage(mCurrentStage);
}

void PersistentDatasManager::addKeyToCheatSequence(char key) {
    if (!mPlayerCanUseCheatCode) return;
    // The array is a sliding window over the last four keys: the oldest drops out and the new one
    // goes last. Entering the same code again switches its cheat off.
    std::shift_left(mCurrentSequence.begin(), mCurrentSequence.end(), 1);
    mCurrentSequence.back() = key;
    // The array has no terminating zero, so the view needs its explicit length.
    const std::string_view sequence(mCurrentSequence.data(), mCurrentSequence.size());
    if (sequence == CHEATCODE_INVINCIBLE) mIsCheatInvincible = !mIsCheatInvincible;
    if (sequence == CHEATCODE_CHOOSELEVEL) mIsCheatChooseRoom = !mIsCheatChooseRoom;
    if (sequence == CHEATCODE_SKIPLEVEL) mIsCheatSkipRoom = !mIsCheatSkipRoom;
}

std::filesystem::path PersistentDatasManager::dataFile(const std::string& name) const {
    // The name is appended as plain text, which is why callers begin it with a slash.
    return platform::Application::current()->config().persistentDataPath + name;
}

std::filesystem::path PersistentDatasManager::recordFile(std::int16_t profile) const {
    return dataFile(std::string("/") + kRecordFilePrefix + std::to_string(profile) + ".bin");
}

std::filesystem::path PersistentDatasManager::legacyFile(std::int16_t profile) const {
    return dataFile(std::string("/") + kLegacyFilePrefix + std::to_string(profile) + ".bin");
}

std::filesystem::path PersistentDatasManager::versionFile() const {
    return dataFile(std::string("/") + kVersionFileName);
}

void PersistentDatasManager::keepDamagedRecordAside(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) return;
    // Decodes only to learn whether the file is readable. Just a decoding error moves it aside;
    // any other exception passes on and stops the save before the file is overwritten.
    try {
        (void)decodeSaveRecord(platform::readFileBytes(path));
    } catch (const platform::NrbfError&) {
        const std::filesystem::path kept = platform::moveAsideAsBad(path);
        platform::Log::error("Damaged save file kept as " + kept.string());
    }
}

void PersistentDatasManager::writeRecordFile() {
    const std::filesystem::path path = recordFile(mCurrentProfilLoaded);
    // A file that a load could not read is the only copy of that profile: never write over it.
    keepDamagedRecordAside(path);
    overwriteFileStartAtomically(path, encodeSaveRecord(mSaveData));
}

void PersistentDatasManager::writeVersionFile() {
    const auto code = static_cast<std::uint32_t>(kVersionCode);
    // Lowest byte first on every machine: 0x01020304 is stored as 04 03 02 01.
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code >> 8),
        static_cast<std::uint8_t>(code >> 16), static_cast<std::uint8_t>(code >> 24)};
    overwriteFileStartAtomically(versionFile(), bytes);
}

void PersistentDatasManager::reflect(platform::TypeBuilder<PersistentDatasManager>& type) {
    type.name("VantorGameEngine.PersistentDatasManager");
}

}  // namespace VantorGameEngine
