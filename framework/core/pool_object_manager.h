#pragma once
// Pools of inactive copies of template nodes, requested by the template's name, so that
// bullets, effects and track chunks are not created and destroyed during play.

#include <span>
#include <string_view>
#include <vector>

#include "framework/core/pool_object.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/task.h"

namespace VantorGameEngine {

class PoolObjectManager : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<PoolObjectManager>& type);

    // The manager created last.
    static inline platform::Ref<PoolObjectManager> Instance;

    // A template's node name is its pool key; the first template with the name is used.
    std::vector<platform::Ref<platform::Node>> objectTemplates;
    // Every copy made from the template of the same index, idle or in use, in creation order.
    std::vector<std::vector<platform::Ref<VantorGameEngine::PoolObject>>> pooledObjects;
    // Copies pre-built for the template of the same index.
    std::vector<int> amountToBuffer;
    // Copies pre-built for templates beyond amountToBuffer and for templates added at run time.
    int defaultBufferAmount = 3;
    // "ObjectPool", under which idle copies wait.
    platform::Ref<platform::Node> containerObject;

    void awake() override;

    // An idle copy, activated; else a new active copy unless onlyPooled; none for an unknown
    // name.
    platform::Node* GetObjectForType(std::string_view objectType, bool onlyPooled);
    // Deactivates the copy; it becomes idle, and can be handed out again, one frame later.
    void PoolObject(platform::Node* obj);
    // Registers `obj` itself as a template, unless one of its name is already registered.
    void AddObjectToPool(platform::Node* obj);
    // Every copy of the template named `objectType`, idle or in use; none for an unknown name.
    [[nodiscard]] std::span<const platform::Ref<VantorGameEngine::PoolObject>> CopiesOf(
        std::string_view objectType) const;

private:
    // Index of the first template named `name`, or -1.
    [[nodiscard]] int templateIndex(std::string_view name) const;
    platform::Node* InstantiatePoolObject(const platform::Node& objectTemplate);
    void prebuild(int templateIndex, int count);
    platform::Task SetParentToPoolObject(platform::Ref<VantorGameEngine::PoolObject> obj,
                                         platform::Ref<platform::Node> _parent,
                                         bool _worldPositionStay = false);
};

}  // namespace VantorGameEngine
