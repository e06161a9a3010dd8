/*
 * Shows advertisements through the ads service, which is looked up from the current application on
 * each call. Initialize has to run before a ShowAd without a callback, because it fills
 * defaultOptions, whose handler brings back the music and menus that ShowAd paused and locked.
 * WaitForAd is a separate coroutine that polls the service and holds time still meanwhile.
 */
#include "framework/services/ads_manager_platform_impl.h"

#include "framework/audio/sound_manager.h"
#include "framework/services/menu_lock_hook.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

platform::AdsService& AdsManager_PlatformImpl::Service() {
    return platform::AdsService::of(*platform::Application::current());
}

bool AdsManager_PlatformImpl::IsInitialized() { return Service().isInitialized(); }

void AdsManager_PlatformImpl::Initialize(bool _isTestMode) {
    isTestMode = _isTestMode;
    platform::Log::info("Initialize ads with game id " + gameID +
                        (isTestMode ? " in test mode" : ""));
    Service().initialize(gameID, isTestMode);
    // The result is not looked at, so music and menus come back however the advertisement ended.
    defaultOptions.resultCallback = [](platform::ShowResult) {
        SoundManager::Instance()->PlayMusic(nullptr, 1.0f);
        MenuLockHook::UnlockMenu();
    };
}

bool AdsManager_PlatformImpl::IsAdsAvailable(const std::string& zoneID) {
    platform::Log::info("Ads available ? " + zoneID);
    return Service().isReady(zoneID);
}

bool AdsManager_PlatformImpl::ShowAd(const std::string& zoneID, bool /*isRewardedVideo*/,
                                     AdResultCallback callback) {
    platform::Log::info("Show Ad " + zoneID);
    platform::AdsService& service = Service();
    // Tested before music and menus are touched: on false both stay as they were and the callback
    // is dropped uncalled.
    if (!service.isReady(zoneID)) return false;
    SoundManager::Instance()->PauseMusic();
    MenuLockHook::LockMenu(false);
    service.show(zoneID, callback ? platform::AdShowOptions{std::move(callback)} : defaultOptions);
    return true;
}

void AdsManager_PlatformImpl::ShowBanner(const std::string& zoneId) {
    Service().showBanner(zoneId);
}

void AdsManager_PlatformImpl::HideBanner(const std::string& zoneId) {
    Service().hideBanner(zoneId);
}

platform::Task AdsManager_PlatformImpl::WaitForAd() {
    // Read before the freeze so that a scale other than 1 survives: 0.5 becomes 0, then 0.5 again.
    const float timeScale = platform::Time::timeScale();
    platform::Time::setTimeScale(0);
    MenuLockHook::LockMenu(false);
    // One frame passes before the first poll, even when nothing is showing.
    co_await platform::wait::nextFrame();
    while (Service().isShowing()) co_await platform::wait::nextFrame();
    platform::Time::setTimeScale(timeScale);
}

void AdsManager_PlatformImpl::reflect(platform::TypeBuilder<AdsManager_PlatformImpl>& type) {
    type.name("VantorGameEngine.AdsManager_PlatformImpl")
        .field("gameID", &AdsManager_PlatformImpl::gameID)
        .field("isTestMode", &AdsManager_PlatformImpl::isTestMode);
}

}  // namespace VantorGameEngine
