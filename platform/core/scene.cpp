/*
 * Carries scenes from request to live to destroyed. Scenes checks and queues the requests;
 * applyPendingLoads() and advanceAsyncScenes() carry them out later. Both kinds of load end in
 * loadSceneNow(), which builds the new scene while it is not yet live, unloads the others in
 * Single mode and only then brings it to life. The application owns the scenes in scenes_, where
 * the persistent one stays last, and the listing functions depend on that order.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/application.h"
#include "platform/core/background_work.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene_loading.h"

namespace platform {
namespace {

Application& app() {
    Application* a = Application::current();
    if (a == nullptr) throw std::logic_error("no Application is running");
    return *a;
}

// Refuses separators and "..", so the scene reader gets a single name and not a path: "a.b"
// passes, "a/b" and "a..b" do not.
bool validSceneName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

Scene::~Scene() {
    // Walks a copy, so the loop holds even if destroying a root changes roots_.
    for (Node* root : std::vector<Node*>(roots_)) Object::destroyImmediate(root);
}

Node* Scene::findRoot(std::string_view name) const {
    for (Node* n : roots_) {
        if (n->name() == name && !n->isDestroyPending()) return n;
    }
    return nullptr;
}

Node* Scene::findPath(std::string_view path) const {
    const auto slash = path.find('/');
    // "A/B/C" looks up root "A" and asks it for "B/C". Without a slash the whole path is the
    // root's name. Only the first root of that name is searched.
    Node* root = findRoot(path.substr(0, slash));
    if (root == nullptr || slash == std::string_view::npos) return root;
    return root->find(path.substr(slash + 1));
}

// ---- the application's scene work ----

Scene* Application::createScene(const std::string& name, bool persistent) {
    auto scene = std::make_unique<Scene>(name, nextSceneHandle_++, persistent);
    Scene* raw = scene.get();
    // The persistent scene stays last so that lookups see the level's scenes first.
    auto at = persistentScene_ != nullptr && !persistent ? scenes_.end() - 1 : scenes_.end();
    // With scenes [level, persistent] a new one goes in between. Inserting moves the owning
    // pointers but not the scenes, so raw stays valid.
    scenes_.insert(at, std::move(scene));
    return raw;
}

// On failure the scene is removed and destroyed, so the caller must not touch the reference after
// a false return.
bool Application::buildScene(const std::string& name, const std::shared_ptr<const void>& parsed,
                             Scene& scene) {
    try {
        config_.sceneReader->build(parsed, scene);
        return true;
    } catch (const std::exception& e) {
        Log::error("Scene '" + name + "' could not be loaded: " + e.what());
        for (Node* root : std::vector<Node*>(scene.roots_)) Object::destroyImmediate(root);
        removeScene(scene);
        return false;
    }
}

void Application::goLive(Scene& scene) {
    scene.loaded_ = true;
    Node::refreshActivityOf(scene.roots_);
}

void Application::removeScene(Scene& scene) {
    // Cleared before the erase frees the scene. Below, the first live scene that is not persistent
    // takes over, or none if there is no such scene.
    if (activeScene_ == &scene) activeScene_ = nullptr;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [&](const auto& s) { return s.get() == &scene; }),
                  scenes_.end());
    if (activeScene_ == nullptr) {
        for (auto& s : scenes_) {
            if (!s->isPersistent() && s->isLoaded()) {
                activeScene_ = s.get();
                break;
            }
        }
    }
}

void Application::unloadNow(Scene& scene) {
    // The roots go while the scene is still listed and loaded, so code run by their destruction
    // can still look it up.
    for (Node* root : std::vector<Node*>(scene.roots_)) Object::destroyImmediate(root);
    scene.loaded_ = false;
    removeScene(scene);
}

void Application::destroyAllScenes() {
    while (!scenes_.empty()) unloadNow(*scenes_.front());
    // unloadNow() does not reset this pointer, so it is cleared here once the scene is gone.
    persistentScene_ = nullptr;
}

Scene* Application::loadSceneNow(const std::string& name, const std::shared_ptr<const void>& parsed,
                                 LoadSceneMode mode) {
    Scene* scene = createScene(name, false);
    // Built before anything is unloaded, so a Single load that fails leaves the current scenes
    // running.
    if (!buildScene(name, parsed, *scene)) return nullptr;
    if (mode == LoadSceneMode::Single) {
        // loaded() returns its own list, so unloadNow() may erase from scenes_ during the loop.
        // The persistent scene is not in it.
        for (Scene* other : Scenes::loaded()) {
            if (other != scene) unloadNow(*other);
        }
    }
    // Set before goLive(), so that whatever wakes up there after a Single load already finds its
    // scene active.
    if (mode == LoadSceneMode::Single || activeScene_ == nullptr) activeScene_ = scene;
    goLive(*scene);
    return scene;
}

void Application::applyPendingLoads() {
    // A load requested while these run lands in the emptied queue and waits for the next call.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& load : loads) {
        // Covers parse(), which can throw here; one bad scene does not stop the loads after it.
        try {
            loadSceneNow(load->name, config_.sceneReader->parse(load->name), load->mode);
        } catch (const std::exception& e) {
            Log::error("Scene '" + load->name + "' could not be loaded: " + e.what());
        }
    }
}

void Application::finishSceneReads() {
    for (auto& load : asyncLoads_) {
        // Only waits: a parse error stays in the future until advanceAsyncScenes() calls get().
        if (!load->ready && load->parsed.valid()) load->parsed.wait();
    }
}

void AwaitSceneReads::pollEvents(Application& app) { app.finishSceneReads(); }

void Application::advanceAsyncScenes() {
    for (std::size_t i = 0; i < asyncLoads_.size();) {
        AsyncLoad& load = *asyncLoads_[i];
        if (!load.ready) {
            // A read requested in frame 10 is first looked at in frame 11, even if it finished
            // earlier.
            if (load.requestedInFrame >= time_.frameCount || !isReady(load.parsed)) {
                ++i;
                continue;
            }
            try {
                load.ready = load.parsed.get();
                load.operation->setProgress(0.9f);
                ++i;  // built on the next frame, so that progress is seen between 0 and 1
            } catch (const std::exception& e) {
                Log::error("Scene '" + load.name + "' could not be loaded: " + e.what());
                // A failed load completes its operation too, so waiting code continues; completion
                // does not prove that the scene is loaded.
                load.operation->complete();
                asyncLoads_.erase(asyncLoads_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            continue;
        }
        // Taken out of the list first, because loading may run code that queues more loads. i
        // stays put, as the next entry slides into this place.
        std::unique_ptr<AsyncLoad> done = std::move(asyncLoads_[i]);
        asyncLoads_.erase(asyncLoads_.begin() + static_cast<std::ptrdiff_t>(i));
        loadSceneNow(done->name, done->ready, done->mode);
        done->operation->complete();
    }

    // Due requests are moved out before any is carried out, so an unload that queues another does
    // not change the list being walked.
    std::vector<std::unique_ptr<PendingUnload>> due;
    std::erase_if(pendingUnloads_, [&](std::unique_ptr<PendingUnload>& unload) {
        if (unload->requestedInFrame >= time_.frameCount) return false;
        due.push_back(std::move(unload));
        return true;
    });
    for (auto& unload : due) {
        for (auto& s : scenes_) {
            if (s->handle() == unload->sceneHandle) {
                unloadNow(*s);
                // Required: unloadNow() has erased from scenes_, so the loop's iterator is no
                // longer valid.
                break;
            }
        }
        // Also reached when no scene has the handle, for instance because a Single load already
        // removed it.
        unload->operation->complete();
    }
}

// ---- Scenes ----

Scene* Scenes::create(const std::string& name) {
    Application& a = app();
    Scene* scene = a.createScene(name, false);
    // Live at once without goLive(), since there are no nodes to refresh yet.
    scene->loaded_ = true;
    if (a.activeScene_ == nullptr) a.activeScene_ = scene;
    return scene;
}

void Scenes::load(const std::string& name, LoadSceneMode mode) {
    Application& a = app();
    if (!validSceneName(name) || !a.config_.sceneReader || !a.config_.sceneReader->exists(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded: no such scene");
        return;
    }
    a.pendingLoads_.push_back(
        std::make_unique<Application::PendingLoad>(Application::PendingLoad{name, mode}));
}

std::shared_ptr<AsyncOperation> Scenes::loadAsync(const std::string& name, LoadSceneMode mode) {
    Application& a = app();
    if (!validSceneName(name) || !a.config_.sceneReader || !a.config_.sceneReader->exists(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded: no such scene");
        return nullptr;
    }
    auto load = std::make_unique<Application::AsyncLoad>();
    load->name = name;
    load->mode = mode;
    load->operation = std::make_shared<AsyncOperation>();
    load->requestedInFrame = a.time_.frameCount;
    SceneReader* reader = a.config_.sceneReader.get();
    // The work holds its own copy of the name but only a plain pointer to the reader, which must
    // outlive it.
    load->parsed = startBackgroundWork<std::shared_ptr<const void>>(
        [reader, name] { return reader->parse(name); });
    auto op = load->operation;
    a.asyncLoads_.push_back(std::move(load));
    return op;
}

std::shared_ptr<AsyncOperation> Scenes::unloadAsync(const std::string& name) {
    return unloadAsync(byName(name));
}

std::shared_ptr<AsyncOperation> Scenes::unloadAsync(Scene* scene) {
    if (scene == nullptr || scene->isPersistent()) return nullptr;
    Application& a = app();
    auto op = std::make_shared<AsyncOperation>();
    // Keeps the handle and not the pointer, since the scene may be destroyed before the request is
    // due. Handles count up, so an old one does not match a later scene.
    a.pendingUnloads_.push_back(std::make_unique<Application::PendingUnload>(
        Application::PendingUnload{scene->handle(), op, a.time_.frameCount}));
    return op;
}

Scene* Scenes::activeScene() { return app().activeScene_; }

bool Scenes::setActiveScene(Scene* scene) {
    if (scene == nullptr || !scene->isLoaded() || scene->isPersistent()) return false;
    app().activeScene_ = scene;
    return true;
}

// Loaded scenes may share a name; the first in the list wins.
Scene* Scenes::byName(std::string_view name) {
    for (auto& s : app().scenes_) {
        if (s->name() == name && s->isLoaded() && !s->isPersistent()) return s.get();
    }
    return nullptr;
}

bool Scenes::isLoaded(std::string_view name) { return byName(name) != nullptr; }

std::vector<Scene*> Scenes::loaded() {
    std::vector<Scene*> out;
    loadedWithPersistent(out);
    if (app().persistentScene_ != nullptr) out.pop_back();  // it is always last
    return out;
}

std::vector<Scene*> Scenes::loadedWithPersistent() {
    std::vector<Scene*> out;
    loadedWithPersistent(out);
    return out;
}

void Scenes::loadedWithPersistent(std::vector<Scene*>& out) {
    // clear() keeps the capacity, so a reused buffer stops allocating once it is large enough.
    out.clear();
    for (auto& s : app().scenes_) {
        if (s->isLoaded() && !s->isPersistent()) out.push_back(s.get());
    }
    if (Scene* p = app().persistentScene_) out.push_back(p);
}

Scene* Scenes::persistentScene() { return app().persistentScene_; }

void Scenes::dontDestroyOnLoad(Node* node) {
    if (node == nullptr) return;
    Application& a = app();
    if (a.persistentScene_ == nullptr) {
        a.persistentScene_ = a.createScene("DontDestroyOnLoad", true);
        a.persistentScene_->loaded_ = true;
    }
    // What moves is the node's root with everything under it, not the node alone. A root already
    // in the persistent scene is left as it is.
    Node* root = node->root();
    if (root->scene() != a.persistentScene_) root->adopt(nullptr, a.persistentScene_);
}

}  // namespace platform
