#pragma once
// Every read of a file under the game's assets goes through one reader, so that each host can
// keep them where it keeps them. On the desktop they are a folder; in the browser they are the
// page's packed data, which the page unpacks into its in-memory folder /assets before the game
// starts; a phone's package would be a reader of its own.
//
// Files are named by their full path under the assets folder (Application::currentAssetsPath()).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

class AssetReader {
public:
    virtual ~AssetReader() = default;
    [[nodiscard]] virtual bool isFile(const std::filesystem::path& file) const = 0;
    // The whole file; throws std::runtime_error "cannot read <file>: <reason>".
    [[nodiscard]] virtual std::vector<std::uint8_t> read(
        const std::filesystem::path& file) const = 0;
};

// The host's reader.
[[nodiscard]] const AssetReader& assetReader();

}  // namespace platform
