/*
 * Formats a document in two passes over the same text. The first builds the whole tree with
 * TreeReader and throws it away, which refuses anything malformed. The second walks an
 * order-keeping parse with Formatter, which looks up names, types and prefabs without testing them
 * because the first pass has done so. Formatter reads placements and fields into scratch objects,
 * so that it compares values and not spellings.
 */
#include "platform/data/scene_format.h"

#include <memory>

#include "platform/core/asset_cache.h"
#include "platform/core/type_registry.h"
#include "platform/data/asset_files.h"
#include "platform/data/field_defaults.h"
#include "platform/data/node_placement.h"
#include "platform/data/prefab.h"
#include "platform/data/scene_text.h"
#include "platform/data/tree_reader.h"

namespace platform {
namespace {

using Ordered = nlohmann::ordered_json;

constexpr const char* kPlacementKeys[] = {"tag",      "layer",    "active",
                                          "position", "rotation", "scale"};

// Notes whether a value holds references; those are kept as written.
class ReferenceSpy final : public ReferenceResolver {
public:
    // Called when reading a field meets a reference. The setter is dropped, so the scratch
    // component never receives the object and the caller has to copy the JSON instead.
    void resolveLater(const nlohmann::json&, std::string, std::function<bool(Object*)>,
                      std::string) override {
        asked = true;
    }
    bool asked = false;
};

class Formatter {
public:
    explicit Formatter(std::string file) : file_(std::move(file)) {}

    Ordered scene(const Ordered& document) {
        Ordered nodes = Ordered::array();
        for (const Ordered& n : document["nodes"]) nodes.push_back(node(n));
        return {{"nodes", std::move(nodes)}};
    }

    Ordered node(const Ordered& value) {
        // Must come first: an instance may have no "name", which the code below takes for granted.
        if (value.contains("prefab")) return instance(value);
        Ordered out = {{"name", value["name"]}};
        placement(value, *newNode_, out);
        Ordered components = Ordered::array();
        for (const Ordered& c : value.value("components", Ordered::array())) {
            components.push_back(component(c));
        }
        Ordered children = Ordered::array();
        for (const Ordered& c : value.value("children", Ordered::array()))
            children.push_back(node(c));
        if (!components.empty()) out["components"] = std::move(components);
        if (!children.empty()) out["children"] = std::move(children);
        return out;
    }

private:
    Ordered instance(const Ordered& value) {
        const auto path = value["prefab"].get<std::string>();
        const auto prefab = AssetCache::instance().load<Prefab>(path);
        Ordered out = {{"prefab", path}};
        // Reading an instance without a name gives it the name of the prefab's root, so an equal
        // name can go.
        if (value.contains("name") && value["name"] != prefab->root()->name()) {
            out["name"] = value["name"];
        }
        placement(value, *prefab->root(), out);
        Ordered overrides = Ordered::array();
        for (const Ordered& o : value.value("overrides", Ordered::array())) {
            Ordered entry = Ordered::object();
            // Overrides are copied as written, only with their keys in this order. A value equal
            // to the type's default must stay, since it may replace a different one in the prefab.
            for (const char* key : {"node", "active", "component", "enabled", "fields"}) {
                if (o.contains(key)) entry[key] = o[key];
            }
            overrides.push_back(std::move(entry));
        }
        if (!overrides.empty()) out["overrides"] = std::move(overrides);
        return out;
    }

    // Each placement key the file gives, unless it says what `reference` already holds.
    // A rotation keeps the angles the author wrote.
    void placement(const Ordered& value, const Node& reference, Ordered& out) {
        DetachedNode probe(Node::createDetached("probe"));
        TreeReader(file_).readPlacement(*probe, nlohmann::json(value));
        const Ordered mine = placementOf(*probe);
        const Ordered theirs = placementOf(reference);
        for (const char* key : kPlacementKeys) {
            // A key the file lacks is skipped because the probe then holds a new node's value, not
            // the reference's. An instance that gives no "scale" would otherwise gain one whenever
            // its prefab's root is scaled.
            if (!value.contains(key) || mine[key] == theirs[key]) continue;
            out[key] = std::string(key) == "rotation" ? value[key] : mine[key];
        }
    }

    Ordered component(const Ordered& value) {
        const auto typeName = value["type"].get<std::string>();
        const TypeInfo& type = *TypeRegistry::instance().find(typeName);
        Ordered out = {{"type", typeName}};
        if (value.contains("enabled") && !value["enabled"].get<bool>()) out["enabled"] = false;
        if (!value.contains("fields")) return out;
        const Ordered& given = value["fields"];
        // The component needs a node to live on; both are destroyed when this method returns.
        DetachedNode scratch(Node::createDetached("probe"));
        Component* probe = type.addTo(*scratch);
        Ordered fields = Ordered::object();
        type.forEachField([&](const TypeInfo& owner, const FieldInfo& field) {
            if (!given.contains(field.name)) return;
            ReferenceSpy spy;
            ReadContext ctx{file_, {}, &spy};
            void* address = owner.fromComponent(probe);
            field.read(address, nlohmann::json(given[field.name]), ctx);
            // One reference anywhere in the value keeps the whole field as given, without a
            // comparison with the default.
            if (spy.asked) {
                fields[field.name] = given[field.name];
                return;
            }
            Ordered written = field.write(address, WriteContext{});
            if (written != defaults_.of(type, field.name)) fields[field.name] = std::move(written);
        });
        if (!fields.empty()) out["fields"] = std::move(fields);
        return out;
    }

    std::string file_;
    FieldDefaults defaults_;
    // What a plain node is compared with: a placement value that a newly created node already has
    // is left out.
    DetachedNode newNode_{Node::createDetached("new")};
};

}  // namespace

std::string formatSceneFile(const std::string& text, const std::string& file) {
    const nlohmann::json document = parseJsonText(text, file);
    const bool isScene = document.is_object() && document.contains("nodes");
    {
        // The trees built here are discarded at once; only the exceptions matter.
        TreeReader check(file);
        if (isScene) {
            check.readScene(document);
        } else {
            check.readPrefab(document);
        }
    }
    // Parsed again because nlohmann::json sorts object keys, which would lose the author's order
    // inside values that are copied as written.
    const Ordered ordered = Ordered::parse(text);
    Formatter formatter(file);
    return writeSceneText(isScene ? formatter.scene(ordered) : formatter.node(ordered));
}

}  // namespace platform
