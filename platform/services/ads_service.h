#pragma once
// The ads service: initialised with the game's identifier, an advertisement ready or not
// per placement, a placement shown full screen with a result when it closes, banners.
//
// Two kinds: AdsSimulator, the desktop stand-in, plays a simulated video; ScriptedAdsService
// lets a test decide readiness and results. An empty placement id stands for the service's
// default placement. Result handlers run on the main thread, after the advertisement closes.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"

namespace platform {

enum class ShowResult { Failed, Skipped, Finished };

struct AdShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class AdsService : public EngineSystem {
public:
    static constexpr const char* kDefaultPlacement = "video";

    // The application's service; an AdsSimulator is added on first use when none was.
    static AdsService& of(Application& app);

    virtual void initialize(const std::string& gameId, bool testMode);
    [[nodiscard]] bool isInitialized() const { return initialized_; }
    [[nodiscard]] const std::string& gameId() const { return gameId_; }
    [[nodiscard]] bool testMode() const { return testMode_; }

    // Ready only once initialised.
    [[nodiscard]] bool isReady(const std::string& placementId) const;
    void setPlacementReady(const std::string& placementId, bool ready);

    // A placement that is not ready, or a show while another is on screen, fails at once.
    void show(const std::string& placementId, AdShowOptions options);
    [[nodiscard]] bool isShowing() const { return showing_.has_value(); }
    // The placement on screen.
    [[nodiscard]] const std::optional<std::string>& showing() const { return showing_; }

    void showBanner(const std::string& placementId);
    void hideBanner(const std::string& placementId);
    [[nodiscard]] const std::optional<std::string>& banner() const { return banner_; }

protected:
    // The resolved placement id: empty becomes kDefaultPlacement.
    static std::string placementOrDefault(const std::string& placementId);
    virtual void onShowStarted(const std::string& placementId) = 0;
    // Closes what is on screen and hands its result to the handler.
    void endShow(ShowResult result);

private:
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    std::map<std::string, bool, std::less<>> ready_;
    std::optional<std::string> showing_;
    std::function<void(ShowResult)> resultCallback_;
    std::optional<std::string> banner_;
};

// A rewarded video simulated on the desktop: a countdown of videoSeconds of real time with a
// close button that appears after closeAfterSeconds. Closing early gives Skipped; running to
// the end gives Finished by itself (so a headless run needs nobody to press anything). The
// UI draws it from secondsLeft() and closeAvailable().
class AdsSimulator final : public AdsService {
public:
    double videoSeconds = 15.0;
    double closeAfterSeconds = 5.0;
    // Made ready by initialize().
    std::vector<std::string> placements = {kDefaultPlacement, "rewardedVideo", "bannerPlacement"};

    void initialize(const std::string& gameId, bool testMode) override;
    // Ends a video whose time is up.
    void pollEvents(Application& app) override;

    [[nodiscard]] double secondsLeft() const;
    [[nodiscard]] bool closeAvailable() const;
    // The close button: Skipped before the end, Finished at it; ignored while not available.
    void close();

private:
    void onShowStarted(const std::string& placementId) override;

    double startedAt_ = 0;  // real time
};

// Readiness and results set by a test; every show is recorded and waits for finish().
class ScriptedAdsService final : public AdsService {
public:
    void finish(ShowResult result) { endShow(result); }
    [[nodiscard]] const std::vector<std::string>& shownPlacements() const { return shown_; }

private:
    void onShowStarted(const std::string& placementId) override { shown_.push_back(placementId); }

    std::vector<std::string> shown_;
};

}  // namespace platform
