#pragma once
// A full-screen page: one is shown at a time.

#include "framework/menu/menu.h"

namespace VantorGameEngine {

class Page : public Menu {
public:
    static void reflect(platform::TypeBuilder<Page>& type);

    void Enter() override;
};

}  // namespace VantorGameEngine
