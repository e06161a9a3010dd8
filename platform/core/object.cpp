/*
 * Gives each object a counted lifeline and an id, and runs its destruction either through the
 * Application's queue or at once. The destructor clears the lifeline's target before giving up its
 * own reference, so remaining handles read as none.
 */
#include "platform/core/object.h"

#include "platform/core/application.h"

namespace platform {
namespace {
std::uint64_t nextObjectId = 1;
}

void detail::releaseLifeline(Lifeline* life) {
    if (--life->refs == 0) delete life;
}

Object::Object() : lifeline_(new detail::Lifeline{this, 1}), id_(nextObjectId++) {}

Object::~Object() {
    lifeline_->target = nullptr;
    detail::releaseLifeline(lifeline_);
}

void Object::destroy(Object* object) {
    // A second request is dropped here, so an object is not queued twice.
    if (object == nullptr || object->destroyPending_) return;
    object->markDestroyPending();
    if (Application* app = Application::current()) {
        app->deferDestroy(object);
    } else {
        object->destroyNow();
    }
}

void Object::destroyImmediate(Object* object) {
    if (object == nullptr) return;
    object->markDestroyPending();
    object->destroyNow();
}

}  // namespace platform
