/*
 * Wraps the steps shared by the screens that offer a video: showing it, and putting music and
 * menus back afterwards.
 */
#include "game/menus/rewarded_video.h"

#include "framework/audio/sound_manager.h"
#include "framework/menu/menu_manager.h"
#include "framework/services/ads_manager_platform_impl.h"
#include "platform/core/log.h"

namespace VantorGame::Menus {

void showRewardedVideo(std::function<void(platform::ShowResult)> onResult) {
    // The callback is moved on, so this function keeps no copy of it.
    VantorGameEngine::AdsManager_PlatformImpl::Instance()->ShowAd(kRewardedVideoPlacement, true,
                                                                  std::move(onResult));
}

void restoreAfterVideo() {
    platform::Log::info("On Video Finished");
    // Passes no clip of its own, only a null one.
    VantorGameEngine::SoundManager::Instance()->PlayMusic(nullptr, 1);
    VantorGameEngine::MenuManager::Instance()->UnlockMenu();
}

}  // namespace VantorGame::Menus
