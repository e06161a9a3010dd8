#pragma once
// A harness with the engine, framework and menu types registered, and scenes of menus written
// in a few lines.

#include <gtest/gtest.h>

#include <string>

#include "framework/framework.h"
#include "framework/menu/menu_manager.h"
#include "framework/menu/register_menu_types.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/testing/harness.h"

namespace VantorGameEngine {

// One menu node: a canvas and the menu component; the default animator is added by the menu.
inline std::string menuNode(const std::string& name, const std::string& type = "Page",
                            const std::string& fields = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "platform.Canvas"},
        {"type": "VantorGameEngine.)" +
           type + R"(", "fields": {"nameID": ")" + name + "\"" +
           (fields.empty() ? "" : ", " + fields) + "}}]}";
}

class MenuTest : public ::testing::Test {
protected:
    explicit MenuTest(platform::HarnessOptions options = {}) : h(options) {
        platform::registerPlatformTypes(h.assetsPath());
        registerFrameworkTypes();
        registerMenuTypes();
        h.app().addSystem(std::make_unique<platform::InputSystem>());
    }

    // Loads the nodes and lets the manager start.
    MenuManager& load(const std::string& nodes) {
        h.loadSceneText(R"({"nodes": [)" + nodes + "]}");
        h.step();
        return *MenuManager::Instance();
    }

    template <class T = Menu>
    T* menu(const std::string& name) {
        return dynamic_cast<T*>(MenuManager::Instance()->GetMenu(name));
    }

    // Steps until the condition holds; fails the test after ten seconds of frames.
    void stepUntil(const std::function<bool()>& condition) {
        ASSERT_TRUE(h.stepUntil(condition, 600));
    }

    bool settled() { return !MenuManager::Instance()->isInMenuTransition; }

    platform::Harness h;
};

}  // namespace VantorGameEngine
