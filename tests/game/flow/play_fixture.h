#pragma once
// The whole game started from "entryScene", driven through its screens only: touches on
// buttons, keys, focus changes and a recorded touch log for the race.

#include <algorithm>
#include <filesystem>
#include <string>

#include "flow_fixture.h"
#include "framework/menu/menu_manager.h"
#include "game/shop/calendar_day.h"
#include "game/shop/inventory_file.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/services/atomic_file.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace VantorGame {

class PlayTest : public FlowTest {
protected:
    explicit PlayTest(platform::HarnessOptions options = {}) : FlowTest(std::move(options)) {}

    // Start-up up to the main menu, open and ready for touches; unless `giftDue`, as a player
    // who took the day's gift earlier today, so that no popup offers it.
    void startGame(bool giftDue = false) {
        if (!giftDue) takeTodaysGift();
        platform::Scenes::load("entryScene");
        h.step();
        stepUntil([&] { return pageIsReady("MainMenu"); });
    }

    void takeTodaysGift() {
        const std::filesystem::path file = h.dataPath() / Inventory::kFileName;
        Inventory inventory = loadInventory(file);
        inventory.giftDay = formatDay(today());
        inventory.giftStreak = std::max(inventory.giftStreak, 1);
        platform::writeFileAtomically(file, encodeInventory(inventory));
    }

    static VantorGameEngine::MenuManager& menus() {
        return *VantorGameEngine::MenuManager::Instance();
    }
    static std::string page() {
        const auto* current = menus().CurrentMenu.get();
        return current != nullptr ? current->nameID : "";
    }
    static std::string popup() {
        const auto* current = menus().CurrentPopup.get();
        return current != nullptr && !current->IsClosed ? current->nameID : "";
    }
    static bool pageIsReady(const std::string& name) {
        const auto* current = menus().CurrentMenu.get();
        return current != nullptr && current->nameID == name && current->isReady &&
               !current->isLocked();
    }
    static bool popupIsReady(const std::string& name) {
        const auto* current = menus().CurrentPopup.get();
        return current != nullptr && current->nameID == name && current->isReady &&
               !current->isLocked();
    }

    // A node of the screens, which live in the persistent scene ("Game/MainMenu/Play").
    static platform::Node* screenNode(const std::string& path) {
        platform::Scene* persistent = platform::Scenes::persistentScene();
        return persistent != nullptr ? persistent->findPath(path) : nullptr;
    }
    static std::string textOf(const std::string& path) {
        platform::Node* node = screenNode(path);
        auto* label = node != nullptr ? node->getComponent<platform::Text>() : nullptr;
        return label != nullptr ? label->text : "<no label at " + path + ">";
    }

    // A finger down on the middle of the element and up on the next frame.
    void tap(const std::string& path) {
        platform::Node* node = screenNode(path);
        ASSERT_NE(node, nullptr) << path;
        auto* rect = node->getComponent<platform::RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        const platform::Vec3 at = rect->worldPosition();
        platform::Input::simulateTouch(kFinger, {at.x, at.y}, platform::TouchPhase::Began);
        h.step();
        platform::Input::simulateTouch(kFinger, {at.x, at.y}, platform::TouchPhase::Ended);
        h.step();
    }

    void pressKey(platform::KeyCode key) {
        platform::Input::simulateKeyPress(key);
        h.step(2);
    }

    static bool frozen() { return platform::Time::timeScale() == 0; }

    static constexpr int kFinger = 0;
};

}  // namespace VantorGame
