#pragma once
// Scenes hold root nodes. They are loaded by name (single or additive, at the start of the next
// frame or asynchronously with progress) and unloaded asynchronously. Nodes marked persistent
// move to a scene that is never unloaded.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/async_operation.h"

namespace platform {

class Node;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int handle() const { return handle_; }
    // Live: its nodes can be active and receive their steps.
    [[nodiscard]] bool isLoaded() const { return loaded_; }
    [[nodiscard]] bool isPersistent() const { return persistent_; }
    [[nodiscard]] const std::vector<Node*>& rootNodes() const { return roots_; }
    // A root node by name, or none.
    [[nodiscard]] Node* findRoot(std::string_view name) const;
    // A node by "Root/Child/Grandchild" path, or none.
    [[nodiscard]] Node* findPath(std::string_view path) const;

    Scene(std::string name, int handle, bool persistent)
        : name_(std::move(name)), handle_(handle), persistent_(persistent) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

private:
    friend class Node;
    friend class Scenes;
    friend class Application;

    std::string name_;
    int handle_;
    bool persistent_;
    bool loaded_ = false;
    std::vector<Node*> roots_;
};

// Reads scene files for the loader. Parsing may run off the main thread; building runs on
// it and either fills the (not yet live) scene completely or throws with nothing left behind.
class SceneReader {
public:
    virtual ~SceneReader() = default;
    [[nodiscard]] virtual bool exists(const std::string& sceneName) const = 0;
    virtual std::shared_ptr<const void> parse(const std::string& sceneName) = 0;
    virtual void build(const std::shared_ptr<const void>& parsed, Scene& scene) = 0;
};

// The scene loader of the running application.
class Scenes {
public:
    // A new empty live scene.
    static Scene* create(const std::string& name);
    // Takes effect at the start of the next frame.
    static void load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> loadAsync(const std::string& name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
    // None when no loaded scene has that name.
    static std::shared_ptr<AsyncOperation> unloadAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> unloadAsync(Scene* scene);

    static Scene* activeScene();
    static bool setActiveScene(Scene* scene);
    static Scene* byName(std::string_view name);
    static bool isLoaded(std::string_view name);
    // Loaded scenes in load order, without the persistent one.
    static std::vector<Scene*> loaded();
    // The same, with the persistent scene last when it exists.
    static std::vector<Scene*> loadedWithPersistent();
    // The same into a buffer the caller keeps, for searches that run every frame.
    static void loadedWithPersistent(std::vector<Scene*>& out);
    static Scene* persistentScene();

    // The node (moved to the root if needed) survives every unload.
    static void dontDestroyOnLoad(Node* node);
};

}  // namespace platform
