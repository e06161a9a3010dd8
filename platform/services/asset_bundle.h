#pragma once
// A loaded asset bundle: its archive and the typed assets loaded from it, each loaded once by
// entry name and shared, in the style of the asset cache. Each asset type registers the
// function that builds it from an entry's bytes. Destroying the bundle drops its hold on
// those assets; whoever still holds one keeps it alive, so nothing is left dangling.
//
//   auto doc = bundle->loadAsset<BundleDocument>("scenes/Shop.json");  // none when absent

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/services/bundle_archive.h"

namespace platform {

// The raw bytes of any entry.
struct BundleBytes {
    std::vector<std::uint8_t> bytes;
};

// A scene or prefab entry parsed as JSON. Prefab templates are BundlePrefab
// (platform/services/bundle_prefab.h).
struct BundleDocument {
    nlohmann::json json;
};

class AssetBundle {
public:
    // Builds an asset from an entry; throws with a message naming `label` when it cannot.
    template <class A>
    using Loader = std::function<std::shared_ptr<A>(
        const BundleEntry& entry, std::span<const std::uint8_t> bytes, const std::string& label)>;

    template <class A>
    static void registerLoader(Loader<A> loader) {
        loaders()[typeid(A)] = erase(std::move(loader));
    }

    explicit AssetBundle(BundleArchive archive) : archive_(std::move(archive)) {}

    [[nodiscard]] const BundleArchive& archive() const { return archive_; }

    // None when the bundle has no entry of that name; throws BundleError naming the bundle and
    // entry when the entry cannot be built as an A, or is loaded already as another type.
    template <class A>
    std::shared_ptr<A> loadAsset(const std::string& name) {
        return std::static_pointer_cast<A>(loadErased(typeid(A), name));
    }

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(
        const BundleEntry&, std::span<const std::uint8_t>, const std::string&)>;
    template <class A>
    static ErasedLoader erase(Loader<A> loader) {
        return [loader = std::move(loader)](const BundleEntry& entry,
                                            std::span<const std::uint8_t> bytes,
                                            const std::string& label) {
            return std::static_pointer_cast<void>(loader(entry, bytes, label));
        };
    }
    static std::unordered_map<std::type_index, ErasedLoader>& loaders();
    std::shared_ptr<void> loadErased(std::type_index type, const std::string& name);

    struct Loaded {
        std::type_index type;
        std::shared_ptr<void> asset;
    };
    BundleArchive archive_;
    std::unordered_map<std::string, Loaded> loaded_;
};

}  // namespace platform
