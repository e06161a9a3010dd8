#pragma once
// Marks a pooled copy: which template it came from and whether it is idle in the pool.

#include <string>

#include "platform/core/component.h"

namespace VantorGameEngine {

class PoolObject : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<PoolObject>& type);

    std::string poolName;
    bool isPooled = false;
    // Returns itself to the pool whenever it is deactivated.
    bool autoPool = false;
    // Seconds of game time before an active auto-pool copy deactivates itself; 0 or less: never.
    float autoPoolAfter = 0;
    float timer = 0;

    void onEnable() override;
    void update() override;
    void onDisable() override;
};

}  // namespace VantorGameEngine
