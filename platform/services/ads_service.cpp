/*
 * Tracks which placements are ready, the one advertisement on screen and the one banner, and
 * simulates a video against real time. show() records the placement and handler, then calls the
 * onShowStarted hook; endShow() clears both and delivers the result. In the simulator,
 * pollEvents() or close() leads to endShow().
 */
#include "platform/services/ads_service.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/services/system_lookup.h"

namespace platform {

AdsService& AdsService::of(Application& app) {
    return findOrAddSystem<AdsService>(app, [] { return std::make_unique<AdsSimulator>(); });
}

void AdsService::initialize(const std::string& gameId, bool testMode) {
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
}

bool AdsService::isReady(const std::string& placementId) const {
    // Readiness set before initialize() is kept in ready_ but has no effect until then.
    if (!initialized_) return false;
    const auto found = ready_.find(placementOrDefault(placementId));
    return found != ready_.end() && found->second;
}

void AdsService::setPlacementReady(const std::string& placementId, bool ready) {
    ready_[placementOrDefault(placementId)] = ready;
}

void AdsService::show(const std::string& placementId, AdShowOptions options) {
    // A refused show calls its own handler before returning and leaves the running advertisement
    // and its handler untouched.
    if (!isReady(placementId) || isShowing()) {
        if (options.resultCallback) options.resultCallback(ShowResult::Failed);
        return;
    }
    showing_ = placementOrDefault(placementId);
    resultCallback_ = std::move(options.resultCallback);
    onShowStarted(*showing_);
}

// State is cleared before the handler runs; otherwise a show() made inside it would be refused, or
// its new handler lost. With nothing on screen the call does nothing.
void AdsService::endShow(ShowResult result) {
    if (!showing_) return;
    showing_.reset();
    // The handler may show the next advertisement.
    auto callback = std::exchange(resultCallback_, nullptr);
    if (callback) callback(result);
}

void AdsService::showBanner(const std::string& placementId) {
    // A placement that is not ready leaves the current banner in place.
    if (isReady(placementId)) banner_ = placementOrDefault(placementId);
}

void AdsService::hideBanner(const std::string& placementId) {
    // Hiding a placement other than the current banner changes nothing.
    if (banner_ == placementOrDefault(placementId)) banner_.reset();
}

std::string AdsService::placementOrDefault(const std::string& placementId) {
    return placementId.empty() ? std::string(kDefaultPlacement) : placementId;
}

void AdsSimulator::initialize(const std::string& gameId, bool testMode) {
    AdsService::initialize(gameId, testMode);
    for (const std::string& placement : placements) setPlacementReady(placement, true);
}

void AdsSimulator::onShowStarted(const std::string& /*placementId*/) {
    startedAt_ = Time::realtimeSinceStartup();
}

void AdsSimulator::pollEvents(Application& /*app*/) {
    if (isShowing() && secondsLeft() <= 0) endShow(ShowResult::Finished);
}

double AdsSimulator::secondsLeft() const {
    if (!isShowing()) return 0;
    return std::max(0.0, videoSeconds - (Time::realtimeSinceStartup() - startedAt_));
}

bool AdsSimulator::closeAvailable() const {
    // Time played is capped at videoSeconds, because secondsLeft() stops at 0. With the defaults,
    // 6 seconds in leaves 9, and 15 - 9 = 6 passes the 5 second mark. If closeAfterSeconds exceeds
    // videoSeconds, the button never appears and only pollEvents() ends the video.
    return isShowing() && videoSeconds - secondsLeft() >= closeAfterSeconds;
}

void AdsSimulator::close() {
    if (!closeAvailable()) return;
    // Finished is possible here when time runs out before the next pollEvents().
    endShow(secondsLeft() <= 0 ? ShowResult::Finished : ShowResult::Skipped);
}

}  // namespace platform
