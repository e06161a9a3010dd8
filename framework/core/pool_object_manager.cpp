/*
 * Hands out copies of template nodes and takes them back for reuse. objectTemplates and
 * pooledObjects run in parallel, so one index found by name leads to a template and to its copies.
 * awake() must run first, since it creates the container and sizes the lists that requests read. A
 * returned copy is switched off at once, but the isPooled flag that lets a request take it is set
 * by a task on the next frame.
 */
#include "framework/core/pool_object_manager.h"

#include "platform/core/type_registry.h"

namespace VantorGameEngine {

// Amounts are matched by index: with three templates, amountToBuffer {5} and the default of 3, the
// templates get 5, 3 and 3 copies. An amount of 0 or less builds none.
void PoolObjectManager::awake() {
    Instance = this;
    containerObject = platform::Node::create("ObjectPool", node());
    // Sized before the loop because prebuild() writes into the list at the template's index.
    pooledObjects.assign(objectTemplates.size(), {});
    for (std::size_t i = 0; i < objectTemplates.size(); ++i) {
        prebuild(static_cast<int>(i),
                 i < amountToBuffer.size() ? amountToBuffer[i] : defaultBufferAmount);
    }
}

int PoolObjectManager::templateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < objectTemplates.size(); ++i) {
        const platform::Node* candidate = objectTemplates[i].get();
        if (candidate != nullptr && candidate->name() == name) return static_cast<int>(i);
    }
    return -1;
}

platform::Node* PoolObjectManager::InstantiatePoolObject(const platform::Node& objectTemplate) {
    platform::Node* copy = platform::Node::instantiate(objectTemplate);
    auto* pooled = copy->getComponent<VantorGameEngine::PoolObject>();
    if (pooled == nullptr) pooled = copy->addComponent<VantorGameEngine::PoolObject>();
    pooled->poolName = objectTemplate.name();
    // A template may carry the component with the flag set, and PoolObject() would then refuse the
    // copy as already idle.
    pooled->isPooled = false;
    copy->setName(objectTemplate.name());
    return copy;
}

void PoolObjectManager::prebuild(int index, int count) {
    const platform::Node* objectTemplate = objectTemplates[static_cast<std::size_t>(index)].get();
    if (objectTemplate == nullptr) return;  // an empty slot of the scene's list
    for (int n = 0; n < count; ++n) {
        platform::Node* copy = InstantiatePoolObject(*objectTemplate);
        // The copy turns idle on the next frame, so a request made in this same frame does not
        // find it.
        PoolObject(copy);
        // Indexed afresh: a copy's creation step may add a template and grow the lists.
        pooledObjects[static_cast<std::size_t>(index)].emplace_back(
            copy->getComponent<VantorGameEngine::PoolObject>());
    }
}

platform::Node* PoolObjectManager::GetObjectForType(std::string_view objectType, bool onlyPooled) {
    const int index = templateIndex(objectType);
    if (index < 0) return nullptr;
    for (const auto& copy : pooledObjects[static_cast<std::size_t>(index)]) {
        VantorGameEngine::PoolObject* pooled = copy.get();
        if (pooled != nullptr && pooled->isPooled) {
            // Cleared before activation, because a copy that deactivates itself while being
            // enabled is ignored by its onDisable() if it still counts as idle.
            pooled->isPooled = false;
            platform::Node* handedOut = pooled->node();
            handedOut->setActive(true);
            return handedOut;
        }
    }
    if (onlyPooled) return nullptr;
    const platform::Node& objectTemplate = *objectTemplates[static_cast<std::size_t>(index)];
    platform::Node* copy = InstantiatePoolObject(objectTemplate);
    copy->setActive(true);
    // Listed although in use, so that later requests find the copy once it has been returned.
    pooledObjects[static_cast<std::size_t>(index)].emplace_back(
        copy->getComponent<VantorGameEngine::PoolObject>());
    return copy;
}

// The span looks into the live list, so building another copy of this type can invalidate it.
// Entries may be empty where a copy was destroyed.
std::span<const platform::Ref<VantorGameEngine::PoolObject>> PoolObjectManager::CopiesOf(
    std::string_view objectType) const {
    const int index = templateIndex(objectType);
    if (index < 0) return {};
    return pooledObjects[static_cast<std::size_t>(index)];
}

void PoolObjectManager::PoolObject(platform::Node* obj) {
    if (obj == nullptr) return;
    // Held as Refs because deactivation below runs component code that may destroy the node; both
    // are tested again afterwards.
    platform::Ref<VantorGameEngine::PoolObject> pooled =
        obj->getComponent<VantorGameEngine::PoolObject>();
    if (!pooled || pooled->isPooled) return;
    if (templateIndex(pooled->poolName) < 0) return;
    platform::Ref<platform::Node> copy = obj;
    if (obj->activeSelf()) obj->setActive(false);
    // A manager that cannot run the task leaves the copy inactive and never idle.
    if (!containerObject || !copy || !pooled || !isActiveAndEnabled()) return;
    startTask(SetParentToPoolObject(pooled, containerObject));
}

// Takes Refs, which are kept in the coroutine across the wait, so whatever is destroyed in that
// frame is noticed before use.
platform::Task PoolObjectManager::SetParentToPoolObject(
    platform::Ref<VantorGameEngine::PoolObject> obj, platform::Ref<platform::Node> _parent,
    bool _worldPositionStay) {
    co_await platform::wait::nextFrame();
    VantorGameEngine::PoolObject* pooled = obj.get();
    platform::Node* parent = _parent.get();
    if (!containerObject || pooled == nullptr || parent == nullptr) co_return;
    pooled->node()->setParent(parent, _worldPositionStay);
    // Set last, so a copy is never offered before it sits under the container.
    pooled->isPooled = true;
}

void PoolObjectManager::AddObjectToPool(platform::Node* obj) {
    if (obj == nullptr || templateIndex(obj->name()) >= 0) return;
    // Both lists grow together to keep their indexes equal; with two templates present, the new
    // one is index 2 in each.
    objectTemplates.emplace_back(obj);
    pooledObjects.emplace_back();
    prebuild(static_cast<int>(objectTemplates.size()) - 1, defaultBufferAmount);
}

void PoolObjectManager::reflect(platform::TypeBuilder<PoolObjectManager>& type) {
    type.name("VantorGameEngine.PoolObjectManager")
        .field("objectTemplates", &PoolObjectManager::objectTemplates)
        .field("amountToBuffer", &PoolObjectManager::amountToBuffer)
        .field("defaultBufferAmount", &PoolObjectManager::defaultBufferAmount);
}

}  // namespace VantorGameEngine
