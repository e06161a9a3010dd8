/*
 * Keeps a node tree built from a JSON asset as a template and maps the tree's root back to its
 * prefab. load() holds the path in the loading chain while the file is read, then hands the tree
 * and the prefabs it used to a new Prefab, which stays registered for ofTemplateRoot() until it is
 * destroyed. The chain and the map are shared by all prefabs and have no lock.
 */
#include "platform/data/prefab.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/core/node.h"
#include "platform/data/asset_files.h"
#include "platform/data/tree_reader.h"

namespace platform {
namespace {

// Prefabs being built, outermost first; loading runs on the main thread only.
std::vector<std::string>& loadingChain() {
    static std::vector<std::string> chain;
    return chain;
}

// Never destroyed: prefabs still cached at exit are destroyed after ordinary statics.
std::unordered_map<const Node*, const Prefab*>& templateRoots() {
    static auto* roots = new std::unordered_map<const Node*, const Prefab*>();
    return *roots;
}

class ChainLink {
public:
    explicit ChainLink(const std::string& path) {
        auto& chain = loadingChain();
        // With c, a and b in the chain, asking for a again reports "a -> b -> a". The text starts
        // at the first a, so c, which is not part of the loop, is left out.
        if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
            std::string cycle;
            for (auto it = std::find(chain.begin(), chain.end(), path); it != chain.end(); ++it) {
                cycle += *it + " -> ";
            }
            throw DataError(path + ": the prefab includes itself (" + cycle + path + ")");
        }
        // Pushed after the check, because a constructor that throws runs no destructor to pop the
        // path again.
        chain.push_back(path);
    }
    ~ChainLink() { loadingChain().pop_back(); }
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;
};

}  // namespace

std::shared_ptr<Prefab> Prefab::load(const std::string& assetsPath, const std::string& path) {
    // Must stay alive through readPrefab(), which loads the nested prefabs.
    const ChainLink link(path);
    const nlohmann::json document = readJsonAsset(assetsPath, path);
    TreeReader reader(path);
    DetachedNode root = reader.readPrefab(document);
    return std::shared_ptr<Prefab>(
        new Prefab(path, root.release(), std::move(reader.usedPrefabs())));
}

Prefab::Prefab(std::string path, Node* root, PrefabSet usedPrefabs)
    : path_(std::move(path)), root_(root), usedPrefabs_(std::move(usedPrefabs)) {
    templateRoots()[root_] = this;
}

Prefab::~Prefab() {
    templateRoots().erase(root_);
    // Members are destroyed after this body, so this prefab's hold on usedPrefabs_ outlasts the
    // tree that may refer to them.
    Object::destroyImmediate(root_);
}

Node* Prefab::instantiate(Node* parent) const { return Node::instantiate(*root_, parent); }

Node* Prefab::instantiate(Vec3 position, Quat rotation, Node* parent) const {
    return Node::instantiate(*root_, position, rotation, parent);
}

const Prefab* Prefab::ofTemplateRoot(const Node& node) {
    const auto found = templateRoots().find(&node);
    return found == templateRoots().end() ? nullptr : found->second;
}

}  // namespace platform
