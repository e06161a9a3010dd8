#pragma once
// The game's hook object: keeps the game's own data in step with the framework save record.

namespace VantorGameEngine {

class cUserDatasManager {
public:
    cUserDatasManager() = default;
    virtual ~cUserDatasManager() = default;
    cUserDatasManager(const cUserDatasManager&) = delete;
    cUserDatasManager& operator=(const cUserDatasManager&) = delete;

    virtual void ResetSaveData() = 0;
    virtual void Save(int _profil) = 0;
    // The framework ignores the answer.
    virtual bool Load(int _profil) = 0;
    virtual void Delete(int _profil) = 0;
    // Seconds since the previous frame.
    virtual void Update(float _delta) = 0;
    virtual void Display() = 0;
};

}  // namespace VantorGameEngine
