#pragma once
// Full-screen and rewarded video advertisements by placement name.

#include <functional>
#include <string>

#include "platform/services/ads_service.h"

namespace VantorGameEngine {

// Receives the ads service's show result when the advertisement closes.
using AdResultCallback = std::function<void(platform::ShowResult)>;

class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    virtual bool IsInitialized() = 0;
    virtual void Initialize(bool isTestMode = true) = 0;
    virtual bool ShowAd(const std::string& nameID = "DEFAULT", bool isRewardedVideo = false,
                        AdResultCallback callback = {}) = 0;
    virtual bool IsAdsAvailable(const std::string& zoneID = "DEFAULT") = 0;
};

}  // namespace VantorGameEngine
