#pragma once
// The asset bundle file: a header, a JSON manifest of entries and their bytes (see
// framework/resources/BUNDLE_FORMAT.md). Reading treats every byte as untrusted: offsets and
// sizes are bounds-checked, every entry's CRC-32 is verified and entry names must be safe
// relative paths, and the manifest's own CRC-32 is verified, so a damaged or hostile file is
// refused whole.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class BundleEntryType { Scene, Texture, Prefab, Bytes };

// "scene", "texture", "prefab", "bytes".
[[nodiscard]] std::string_view bundleEntryTypeName(BundleEntryType type);

struct BundleEntry {
    std::string name;  // relative path inside the bundle, e.g. "prefabs/coin.json"
    BundleEntryType type = BundleEntryType::Bytes;
    std::uint64_t offset = 0;  // from the start of the payload
    std::uint64_t size = 0;
    std::uint32_t crc32 = 0;
};

// what() is "<label>: <reason>".
class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[nodiscard]] std::uint32_t crc32(std::span<const std::uint8_t> bytes);

class BundleArchive {
public:
    static constexpr std::string_view kMagic = "VNTRBNDL";
    // Written. Version 2 adds the manifest's CRC-32 to the header, so that a renamed or
    // retyped entry is refused too; archives of version 1 are still read without it.
    static constexpr std::uint32_t kVersion = 2;
    static constexpr std::uint32_t kFirstVersion = 1;
    // Refused above this, before anything is parsed.
    static constexpr std::uint32_t kMaxManifestSize = 16u << 20;

    // Throws BundleError naming `label` (the file or URL) and what is wrong.
    static BundleArchive parse(std::vector<std::uint8_t> bytes, const std::string& label);

    [[nodiscard]] const std::string& label() const { return label_; }
    [[nodiscard]] const std::vector<BundleEntry>& entries() const { return entries_; }
    // None when no entry has that name.
    [[nodiscard]] const BundleEntry* find(std::string_view name) const;
    [[nodiscard]] std::span<const std::uint8_t> bytesOf(const BundleEntry& entry) const;

private:
    BundleArchive(std::string label, std::vector<std::uint8_t> bytes, std::size_t payloadStart,
                  std::vector<BundleEntry> entries);

    std::string label_;
    std::vector<std::uint8_t> bytes_;
    std::size_t payloadStart_;
    std::vector<BundleEntry> entries_;
};

// Builds a bundle file in memory: entries in the order added.
class BundleWriter {
public:
    // Throws BundleError for an unsafe or repeated name.
    void add(std::string name, BundleEntryType type, std::span<const std::uint8_t> bytes);
    void add(std::string name, BundleEntryType type, std::string_view text);
    [[nodiscard]] std::vector<std::uint8_t> finish() const;

private:
    std::vector<BundleEntry> entries_;
    std::vector<std::uint8_t> payload_;
};

// Packs every regular file under `folder` (names relative to it, sorted) into a bundle file
// at `bundlePath`, written atomically. Types follow the path: "scenes/..." and "prefabs/..."
// JSON files are scenes and prefabs, ".png" files textures, anything else bytes.
void packBundleFolder(const std::filesystem::path& folder, const std::filesystem::path& bundlePath);

}  // namespace platform
