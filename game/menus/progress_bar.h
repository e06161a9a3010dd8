#pragma once
// The splash screen's load bar. Its parent node is the splash panel.

#include "platform/core/component.h"
#include "platform/ui/image.h"

namespace VantorGame::Menus {

class ProgressBar : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<ProgressBar>& type);

    platform::Ref<platform::Image> progressBar;
};

}  // namespace VantorGame::Menus
