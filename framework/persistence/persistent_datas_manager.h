#pragma once
// Owns the framework save record of the loaded profile, its files in the persistent data
// folder and the stage, world and level arithmetic of the stage counter. Writes are deferred
// to the next per-frame update.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/core/singleton.h"
#include "framework/persistence/save_data.h"
#include "framework/persistence/user_datas_manager.h"
#include "framework/resources/game_version_data.h"

namespace VantorGameEngine {

class PersistentDatasManager : public Utility::Singleton<PersistentDatasManager> {
public:
    static void reflect(platform::TypeBuilder<PersistentDatasManager>& type);

    static constexpr int CHEATCODELENGHT = 4;
    static constexpr const char* CHEATCODE_INVINCIBLE = "DUDL";
    static constexpr const char* CHEATCODE_CHOOSELEVEL = "UDDS";
    static constexpr const char* CHEATCODE_SKIPLEVEL = "DLDU";
    // Profiles the player-name operations accept.
    static constexpr int MAX_PROFIL = 3;
    static constexpr std::int32_t kVersionCode = GameVersionData::version_code;
    // The stored files, in the persistent data folder: record and legacy files are these
    // names followed by the profile number and ".bin".
    static constexpr const char* kRecordFilePrefix = "newsavedata";
    static constexpr const char* kLegacyFilePrefix = "savedata";
    static constexpr const char* kVersionFileName = "version_code.bin";

    bool mustSave = false;
    SSaveData mSaveData;
    bool mTestRoomMode = false;
    std::int16_t mCurrentProfilLoaded = -1;
    cUserDatasManager* mUserDatasMgr = nullptr;  // not owned
    std::array<char, CHEATCODELENGHT> mCurrentSequence{};
    bool mIsCheatInvincible = false;
    bool mIsCheatChooseRoom = false;
    bool mIsCheatSkipRoom = false;
    bool mPlayerCanUseCheatCode = false;
    std::uint8_t mCurrentStage = 0;
    int mNbLevelsPerWorld = 10;
    int mNbWorlds = 1;

    void update() override;

    void SetUserDatasManager(cUserDatasManager* userDatasManager) {
        mUserDatasMgr = userDatasManager;
    }
    [[nodiscard]] cUserDatasManager* GetUserDatasManager() const { return mUserDatasMgr; }

    void ResetSaveData();
    [[nodiscard]] bool HasSaveData() const { return mSaveData.mIsNewProfil == 0; }
    // Marks the record dirty; the next per-frame update writes it once.
    void Save() { mustSave = true; }
    // Writes the record and the version file now. Throws platform::FileError naming the file
    // when a write fails; the record stays dirty.
    void SaveFlush();
    // Reads the profile's record file, else its legacy file, else starts from the reset values.
    // Throws platform::NrbfError or platform::FileError naming the file when the one found
    // cannot be read; the record then keeps its values. A stored volume above 100 is logged
    // and taken as 100. Answers true otherwise.
    bool Load(std::int16_t _profil);
    // Removes the profile's record and legacy files, then loads profile 0.
    void Delete(std::int16_t _profil);
    // Reads the stored code and changes nothing.
    bool PatchToVersion(int _versionCode);
    [[nodiscard]] static int GetTotalBits() { return 1; }

    [[nodiscard]] int GetMusicVolume() const;
    [[nodiscard]] int GetSfxVolume() const;
    void SetMusicVolume(int _vol);
    void SetSfxVolume(int _vol);
    [[nodiscard]] bool GetIsSoundMute() const { return mSaveData.mIsSoundMute != 0; }
    void SetIsSoundMute(bool _mute) { mSaveData.mIsSoundMute = _mute ? 1 : 0; }
    void SetPlayerName(const std::string& _name, std::uint16_t _profil);
    [[nodiscard]] std::string GetPlayerName(std::uint16_t _profil) const;
    [[nodiscard]] std::string GetLastGuiPage() const;
    // Stores nothing: the last page only ever comes from a legacy file.
    void SetLastGuiPage(const std::string& /*_guiPageName*/) {}

    [[nodiscard]] std::uint8_t GetCurrentStageReached() const {
        return mSaveData.mCurrentStageReached;
    }
    // Never lowers the furthest stage.
    void SetCurrentStageReached(std::uint8_t val);
    // Wraps modulo 256.
    void IncreaseCurrentStageReached(int _val);
    [[nodiscard]] std::uint8_t GetCurrentStage() const { return mCurrentStage; }
    void SetCurrentStage(std::uint8_t stage) { mCurrentStage = stage; }
    // The world's first stage plus `_level`, wrapping modulo 256; std::overflow_error, with
    // the stage unchanged, when the world's first stage is outside 0..255.
    void SetCurrentStage(std::int16_t _world, std::int16_t _level);
    // std::overflow_error, with the stage unchanged, when the stage is outside 0..255.
    void SetCurrentWorld(int _world);
    void SetCurrentLevel(int _level);
    [[nodiscard]] std::uint8_t GetNextStage() const;
    [[nodiscard]] std::uint8_t GetPrevStage() const;
    // With no levels per world every stage is in world 0 and is its own level.
    [[nodiscard]] std::int16_t GetWorldFromStage(std::uint8_t _stage) const;
    [[nodiscard]] std::int16_t GetLevelFromStage(std::uint8_t _stage) const;
    [[nodiscard]] std::int16_t GetCurrentWorld() const { return GetWorldFromStage(mCurrentStage); }
    [[nodiscard]] std::int16_t GetCurrentLevel() const { return GetLevelFromStage(mCurrentStage); }
    // True on the last level of a world.
    [[nodiscard]] bool IsStageChanged() const;

    void AddLeftKeyToCheatSequence() { addKeyToCheatSequence('L'); }
    void AddRightKeyToCheatSequence() { addKeyToCheatSequence('R'); }
    void AddUpKeyToCheatSequence() { addKeyToCheatSequence('U'); }
    void AddDownKeyToCheatSequence() { addKeyToCheatSequence('D'); }
    void AddShoulderKeyToCheatSequence() { addKeyToCheatSequence('S'); }
    [[nodiscard]] bool IsCheatInvincible() const { return mIsCheatInvincible; }
    [[nodiscard]] bool IsCheatChooseRoom() const { return mIsCheatChooseRoom; }
    [[nodiscard]] bool IsCheatSkipRoom() const { return mIsCheatSkipRoom; }
    [[nodiscard]] bool IsTestRoomModeOn() const { return mTestRoomMode; }

private:
    [[nodiscard]] std::filesystem::path dataFile(const std::string& name) const;
    [[nodiscard]] std::filesystem::path recordFile(std::int16_t profile) const;
    [[nodiscard]] std::filesystem::path legacyFile(std::int16_t profile) const;
    [[nodiscard]] std::filesystem::path versionFile() const;
    void keepDamagedRecordAside(const std::filesystem::path& path);
    void clampStoredValues(const std::filesystem::path& from);
    void writeRecordFile();
    void writeVersionFile();
    void addKeyToCheatSequence(char key);
};

}  // namespace VantorGameEngine
