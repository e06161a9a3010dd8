#pragma once
// The rewarded video the end-of-level and lose screens offer.

#include <functional>

#include "platform/services/ads_service.h"

namespace VantorGame::Menus {

inline constexpr const char* kRewardedVideoPlacement = "rewardedVideo";

// Shows the video when one is ready; `onResult` then runs once it has closed.
void showRewardedVideo(std::function<void(platform::ShowResult)> onResult);
// What every result handler does first: the music plays again and the menus take input again.
void restoreAfterVideo();

}  // namespace VantorGame::Menus
