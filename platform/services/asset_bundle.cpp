/*
 * Turns named archive entries into typed shared assets through one table that maps a C++ type to
 * the function building it. The templates in the class pass a typeid and a name to loadErased,
 * which answers from the assets already built, or else finds the entry, runs its loader and
 * remembers the result.
 */
#include "platform/services/asset_bundle.h"

#include "platform/data/asset_files.h"
#include "platform/services/bundle_prefab.h"

namespace platform {
namespace {

std::shared_ptr<BundleBytes> loadBytes(const BundleEntry&, std::span<const std::uint8_t> bytes,
                                       const std::string&) {
    return std::make_shared<BundleBytes>(BundleBytes{{bytes.begin(), bytes.end()}});
}

std::shared_ptr<BundleDocument> loadDocument(const BundleEntry& entry,
                                             std::span<const std::uint8_t> bytes,
                                             const std::string& label) {
    if (entry.type != BundleEntryType::Scene && entry.type != BundleEntryType::Prefab) {
        throw BundleError(label + ": a " + std::string(bundleEntryTypeName(entry.type)) +
                          " entry is not a JSON document");
    }
    return std::make_shared<BundleDocument>(
        BundleDocument{parseJsonText(std::string(bytes.begin(), bytes.end()), label)});
}

}  // namespace

std::unordered_map<std::type_index, AssetBundle::ErasedLoader>& AssetBundle::loaders() {
    // Built on first use, so it exists whenever registerLoader is first called; registering a
    // listed type again replaces its loader.
    static std::unordered_map<std::type_index, ErasedLoader> table{
        {typeid(BundleBytes), erase<BundleBytes>(loadBytes)},
        {typeid(BundleDocument), erase<BundleDocument>(loadDocument)},
        {typeid(BundlePrefab), erase<BundlePrefab>(loadBundlePrefab)},
    };
    return table;
}

std::shared_ptr<void> AssetBundle::loadErased(std::type_index type, const std::string& name) {
    const std::string label = archive_.label() + ":" + name;
    if (const auto found = loaded_.find(name); found != loaded_.end()) {
        // loadAsset casts the void pointer back without a check, so a name must keep the type it
        // was first loaded as.
        if (found->second.type != type)
            throw BundleError(label + ": already loaded as another type");
        return found->second.asset;
    }
    const BundleEntry* entry = archive_.find(name);
    // An absent name is no error, and is answered before the loader lookup.
    if (entry == nullptr) return nullptr;
    const auto loader = loaders().find(type);
    if (loader == loaders().end()) throw BundleError(label + ": no loader for that asset type");
    std::shared_ptr<void> asset;
    try {
        asset = loader->second(*entry, archive_.bytesOf(*entry), label);
    } catch (const BundleError&) {
        throw;
    } catch (const std::exception& e) {
        throw BundleError(e.what());
    }
    // Reached only when the loader returned, so a load that threw is tried again on the next call.
    loaded_.emplace(name, Loaded{type, asset});
    return asset;
}

}  // namespace platform
