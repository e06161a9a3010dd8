#pragma once
// The ads wrapper on the platform's ads service. Around every advertisement it pauses the
// music and locks the menus; without a callback of the caller's, the default result handler
// resumes the music and unlocks them afterwards (a caller with its own callback does both).

#include <string>

#include "framework/core/singleton.h"
#include "framework/services/ads_manager.h"
#include "platform/core/task.h"

namespace VantorGameEngine {

class AdsManager_PlatformImpl : public Utility::Singleton<AdsManager_PlatformImpl>,
                                public IAdsManager {
public:
    static void reflect(platform::TypeBuilder<AdsManager_PlatformImpl>& type);

    // The game's identifier with the ads service, needed before Initialize; set with the scene.
    std::string gameID;
    bool isTestMode = false;
    // Used when ShowAd gets no callback: they carry the default result handler.
    platform::AdShowOptions defaultOptions;

    bool IsInitialized() override;
    void Initialize(bool _isTestMode = true) override;
    // An empty zone is the service's default placement; isRewardedVideo changes nothing.
    bool ShowAd(const std::string& zoneID = "", bool isRewardedVideo = false,
                AdResultCallback callback = {}) override;
    bool IsAdsAvailable(const std::string& zoneID = "") override;
    void ShowBanner(const std::string& zoneId = "bannerPlacement");
    void HideBanner(const std::string& zoneId = "bannerPlacement");

    // Freezes play and locks the menus while an advertisement shows, then restores the time
    // scale; the menus stay locked.
    platform::Task WaitForAd();

private:
    static platform::AdsService& Service();
};

}  // namespace VantorGameEngine
