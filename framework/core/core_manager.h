#pragma once
// Applies the frame-rate and screen settings at start-up.

#include "framework/core/singleton.h"

namespace VantorGameEngine {

class CoreManager : public Utility::Singleton<CoreManager> {
public:
    static void reflect(platform::TypeBuilder<CoreManager>& type);

    int targetFPS = 60;
    int vSyncCount = 0;  // vertical blanks per frame; 0 = no vertical sync

    void awake() override;
};

}  // namespace VantorGameEngine
