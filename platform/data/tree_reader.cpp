/*
 * Builds detached node trees from parsed JSON in two stages. The first creates nodes, adds
 * components and reads fields, while references to other objects are only collected. The second,
 * resolveAndApply, looks those references up in the finished trees and then notifies the
 * components involved. A shared read context carries the JSON path, which nested scopes extend, so
 * that a failure names its place. Trees are held by DetachedNode until they are returned or
 * attached, so an exception on the way destroys what was built.
 */
#include "platform/data/tree_reader.h"

#include <algorithm>
#include <optional>

#include "platform/core/asset_cache.h"
#include "platform/core/layer_names.h"
#include "platform/core/type_registry.h"
#include "platform/data/prefab.h"

namespace platform {
namespace {

// The part before the first slash picks the root and the rest is looked up below it: "A/B/C" finds
// the root "A", then "B/C" in it. The first root of that name decides; a later one with the same
// name is not tried.
Node* findScenePath(const std::vector<DetachedNode>& roots, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const DetachedNode& root : roots) {
        if (root->name() != rootName) continue;
        return slash == std::string_view::npos ? root.get() : root->find(path.substr(slash + 1));
    }
    return nullptr;
}

// Paths here start below the root and leave out its name. An empty path finds nothing.
Node* findRelativePath(Node& root, std::string_view path) {
    return path == "." ? &root : (path.empty() ? nullptr : root.find(path));
}

}  // namespace

// The file name is moved only in the body, because the initializer still needs it. The context
// points at the reader's own reference table, one reason the reader cannot be copied.
TreeReader::TreeReader(std::string file) : references_(file, usedPrefabs_) {
    ctx_.file = std::move(file);
    ctx_.resolver = &references_;
}

// A missing key counts as an empty list, but a value that is not an array is refused. The key and
// then the index go on the path, so a fault in the second component of the first root is reported
// under nodes, 0, components, 1.
void TreeReader::forEachItem(const nlohmann::json& object, const char* key, const char* what,
                             const std::function<void(const nlohmann::json& item)>& visit) {
    if (!object.contains(key)) return;
    ReadContext::Scope scope(ctx_, key);
    const nlohmann::json& items = object[key];
    if (!items.is_array()) ctx_.fail(what);
    for (std::size_t i = 0; i < items.size(); ++i) {
        ReadContext::Scope item(ctx_, std::to_string(i));
        visit(items[i]);
    }
}

// Keys are otherwise only looked up by name, so without this check a misspelt one would be ignored
// in silence. The message lists what is allowed, as in "a key of a scene (nodes)".
void TreeReader::checkKeys(const nlohmann::json& object,
                           std::initializer_list<std::string_view> allowed, const char* what) {
    for (const auto& item : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end()) continue;
        std::string names;
        for (std::string_view a : allowed) names += (names.empty() ? "" : ", ") + std::string(a);
        ReadContext::Scope scope(ctx_, item.key());
        ctx_.fail(std::string("a key of ") + what + " (" + names + ")");
    }
}

std::vector<DetachedNode> TreeReader::readScene(const nlohmann::json& document) {
    if (!document.is_object() || !document.contains("nodes")) {
        ctx_.fail("a scene object {\"nodes\": [...]}");
    }
    checkKeys(document, {"nodes"}, "a scene");
    std::vector<DetachedNode> roots;
    forEachItem(document, "nodes", "an array of nodes",
                [&](const nlohmann::json& node) { roots.push_back(readNode(node)); });
    // Waits for the last root, so that a reference in the first tree may name a node in any later
    // one.
    resolveAndApply([&roots](std::string_view path) { return findScenePath(roots, path); });
    return roots;
}

DetachedNode TreeReader::readPrefab(const nlohmann::json& document) {
    // The document may itself be an instance of another prefab, since readNode accepts both forms.
    DetachedNode root = readNode(document);
    resolveAndApply([&root](std::string_view path) { return findRelativePath(*root, path); });
    return root;
}

// The order matters: components are notified only after their references are set. The list is then
// emptied, as the trees pass to the caller, who may destroy them.
void TreeReader::resolveAndApply(const std::function<Node*(std::string_view path)>& findNode) {
    references_.resolveAll(findNode);
    for (Component* c : applied_) fieldsApplied(*c);
    applied_.clear();
}

DetachedNode TreeReader::readNode(const nlohmann::json& value) {
    if (!value.is_object()) ctx_.fail("a node object");
    // Decided before the key check, because an instance allows "overrides" but neither
    // "components" nor "children".
    if (value.contains("prefab")) return readPrefabInstance(value);
    checkKeys(value,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
               "children"},
              "a node");
    if (!value.contains("name")) ctx_.fail("a node with a \"name\"");
    DetachedNode node(Node::createDetached(read<std::string>(value, "name")));
    readPlacement(*node, value);
    forEachItem(value, "components", "an array of components",
                [&](const nlohmann::json& component) { readComponent(*node, component); });
    forEachItem(value, "children", "an array of nodes", [&](const nlohmann::json& child) {
        // The child's subtree is complete before it is attached. Until release() the child is
        // still owned here, so a failure inside it destroys it.
        readNode(child).release()->attach(node.get(), nullptr);
    });
    return node;
}

// Keys that are absent leave the node as it is: a new node keeps its initial values, an instance
// those of its prefab's root.
void TreeReader::readPlacement(Node& node, const nlohmann::json& value) {
    if (value.contains("tag")) node.setTag(read<std::string>(value, "tag"));
    if (value.contains("layer")) node.setLayer(readLayer(value["layer"]));
    if (value.contains("active")) node.setActive(read<bool>(value, "active"));
    if (value.contains("position")) node.setLocalPosition(read<Vec3>(value, "position"));
    if (value.contains("rotation")) node.setLocalRotation(read<Quat>(value, "rotation"));
    if (value.contains("scale")) node.setLocalScale(read<Vec3>(value, "scale"));
}

int TreeReader::readLayer(const nlohmann::json& value) {
    ReadContext::Scope scope(ctx_, "layer");
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        if (const std::optional<int> layer = LayerNames::instance().find(name)) return *layer;
        ctx_.fail("a layer named in " + std::string(LayerNames::kFile) + ", not \"" + name + "\"");
    }
    // The type is tested before the number is read, and a value like 2.0 is refused as it is not
    // an integer. The range is checked as long long because a value such as 4294967296 could
    // become 0 when narrowed to int.
    if (!value.is_number_integer() || value.get<long long>() < 0 ||
        value.get<long long>() >= LayerNames::kLayerCount) {
        ctx_.fail("a layer from 0 to 31 or its name");
    }
    return value.get<int>();
}

// Finds the type an override names. Unlike readComponent it accepts a type that cannot be added,
// since an override changes a component that already exists.
const TypeInfo& TreeReader::componentType(const nlohmann::json& value) {
    const auto name = read<std::string>(value, "component");
    const TypeInfo* type = TypeRegistry::instance().find(name);
    if (type == nullptr || !type->isComponent) {
        ReadContext::Scope scope(ctx_, "component");
        ctx_.fail("a registered component type (no component type named " + name + ")");
    }
    return *type;
}

void TreeReader::readComponent(Node& node, const nlohmann::json& value) {
    if (!value.is_object()) ctx_.fail("a component object {\"type\": name, \"fields\": {...}}");
    checkKeys(value, {"type", "enabled", "fields"}, "a component");
    if (!value.contains("type")) ctx_.fail("a component with a \"type\"");
    const auto name = read<std::string>(value, "type");
    const TypeInfo* type = TypeRegistry::instance().find(name);
    if (type == nullptr || !type->isComponent || !type->addTo) {
        ReadContext::Scope scope(ctx_, "type");
        ctx_.fail(type == nullptr || !type->isComponent
                      ? "a registered component type (no component type named " + name + ")"
                      : "a component type that can be added (" + name + " is abstract)");
    }
    Component* component = type->addTo(node);
    // Recorded even when the file gives no fields, so every component added here is notified in
    // resolveAndApply.
    applied_.push_back(component);
    if (value.contains("enabled")) component->setEnabled(read<bool>(value, "enabled"));
    // Runs before readFields, so that the values given in the file have the last word.
    detail::applyFileDefaults(
        *type, [component](const TypeInfo& owner) { return owner.fromComponent(component); },
        value.contains("fields") ? value["fields"] : nlohmann::json(), ctx_);
    if (value.contains("fields")) {
        ReadContext::Scope scope(ctx_, "fields");
        readFields(*component, *type, value["fields"]);
    }
}

void TreeReader::readFields(Component& component, const TypeInfo& type,
                            const nlohmann::json& fields) {
    if (!fields.is_object()) ctx_.fail("an object of field values");
    for (const auto& [key, fieldValue] : fields.items()) {
        ReadContext::Scope scope(ctx_, key);
        // A field may be declared by another type than the component's own, and its codec needs
        // the address of the part that declares it.
        const TypeInfo* owner = type.fieldOwner(key);
        if (owner == nullptr)
            ctx_.fail("a field of " + type.name + " (no field named " + key + ")");
        owner->findField(key)->read(owner->fromComponent(&component), fieldValue, ctx_);
    }
}

DetachedNode TreeReader::readPrefabInstance(const nlohmann::json& value) {
    checkKeys(
        value,
        {"prefab", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides"},
        "a prefab instance");
    const auto path = read<std::string>(value, "prefab");
    std::shared_ptr<const Prefab> prefab;
    // Whatever the load throws is reported again at this file's "prefab" key, with the original
    // message in brackets.
    try {
        prefab = AssetCache::instance().load<Prefab>(path);
    } catch (const std::exception& e) {
        ReadContext::Scope scope(ctx_, "prefab");
        ctx_.fail("a loadable prefab " + path + " (" + e.what() + ")");
    }
    // The loaded prefab is shared through the cache, so the instance is a copy that can be changed
    // freely.
    DetachedNode instance(Node::cloneDetached(*prefab->root()));
    instance->setName(value.contains("name") ? read<std::string>(value, "name")
                                             : prefab->root()->name());
    // Moved only now, because the lines above still read the prefab's root.
    keepPrefab(usedPrefabs_, std::move(prefab));
    readPlacement(*instance, value);
    // Overrides come after the placement and win over it: an instance with "active" true and an
    // override of "." with "active" false ends up inactive.
    forEachItem(value, "overrides", "an array of overrides",
                [&](const nlohmann::json& entry) { readOverride(*instance, entry); });
    return instance;
}

void TreeReader::readOverride(Node& instance, const nlohmann::json& value) {
    if (!value.is_object()) ctx_.fail("an override {\"node\": path, ...}");
    checkKeys(value, {"node", "active", "component", "enabled", "fields"}, "an override");
    if (!value.contains("node")) ctx_.fail("an override with a \"node\" (\".\" for the instance)");
    const auto path = read<std::string>(value, "node");
    Node* target = findRelativePath(instance, path);
    if (target == nullptr) {
        ReadContext::Scope scope(ctx_, "node");
        ctx_.fail("a node of the prefab instance at \"" + path + "\" (no node there)");
    }
    if (value.contains("active")) target->setActive(read<bool>(value, "active"));
    if (!value.contains("component")) {
        // Without a component an override can only change "active"; other settings would have
        // nothing to act on.
        if (value.contains("enabled") || value.contains("fields")) {
            ctx_.fail("a \"component\" naming the component that \"enabled\" or \"fields\" change");
        }
        return;
    }
    const TypeInfo& type = componentType(value);
    Component* component =
        detail::pickComponent(*target, type.name, [](Component*) { return true; });
    if (component == nullptr) {
        ReadContext::Scope scope(ctx_, "component");
        ctx_.fail("a component " + type.name + " on \"" + path + "\" (it has none)");
    }
    if (value.contains("enabled")) component->setEnabled(read<bool>(value, "enabled"));
    if (!value.contains("fields")) return;
    // Several overrides may change different fields of one component, which must still be notified
    // only once.
    if (std::find(applied_.begin(), applied_.end(), component) == applied_.end()) {
        applied_.push_back(component);
    }
    ReadContext::Scope scope(ctx_, "fields");
    const nlohmann::json& fields = value["fields"];
    if (fields.is_object()) {
        for (const auto& item : fields.items()) {
            // Insertion fails if an earlier override in this file set the same field of the same
            // component. A value that is not an object skips this loop and is refused by
            // readFields.
            if (overridden_.emplace(component, item.key()).second) continue;
            ReadContext::Scope field(ctx_, item.key());
            ctx_.fail("each field overridden once (" + item.key() + " of " + type.name + " on \"" +
                      path + "\" is already overridden)");
        }
    }
    // Uses the type of the component that was found, which need not be the type the override
    // names.
    readFields(*component, *component->type(), fields);
}

}  // namespace platform
