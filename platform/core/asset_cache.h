#pragma once
// Assets (materials, clips, prefabs, controllers) are loaded once by their path under the
// assets folder and shared. Each asset type registers the function that loads it.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace platform {

class AssetCache {
public:
    static AssetCache& instance();

    template <class A>
    void registerLoader(std::function<std::shared_ptr<A>(const std::string& path)> loader) {
        loaders_[typeid(A)] = [loader = std::move(loader)](const std::string& path) {
            return std::static_pointer_cast<void>(loader(path));
        };
    }

    // Throws std::runtime_error naming the path when the asset cannot be loaded.
    template <class A>
    std::shared_ptr<A> load(const std::string& path) {
        return std::static_pointer_cast<A>(loadErased(typeid(A), path));
    }

    [[nodiscard]] const std::string* pathOf(const void* asset) const;
    // Drops every asset that nothing outside the cache holds.
    void unloadUnused();
    void clear();

private:
    std::shared_ptr<void> loadErased(std::type_index type, const std::string& path);

    struct Entry {
        std::type_index type;
        std::shared_ptr<void> asset;
    };
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>
        loaders_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
