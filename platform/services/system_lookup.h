#pragma once
// Backends that live with the application: the one added at boot (or by a test) is used,
// and the default one is added on first use when none was.

#include <memory>

#include "platform/core/application.h"

namespace platform {

template <class Service, class MakeDefault>
Service& findOrAddSystem(Application& app, MakeDefault&& makeDefault) {
    if (Service* existing = app.system<Service>()) return *existing;
    std::unique_ptr<Service> made = makeDefault();
    Service& service = *made;
    app.addSystem(std::move(made));
    return service;
}

}  // namespace platform
