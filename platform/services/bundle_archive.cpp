/*
 * Reads and builds bundle files: a header, a JSON manifest listing the entries, then their bytes
 * back to back. BundleArchive::parse verifies the header, the manifest and each entry's range and
 * checksum before an archive exists, so find and bytesOf are plain lookups. BundleWriter works the
 * other way, collecting entries with add and laying them out in finish, and packBundleFolder feeds
 * it a folder's files. Offsets count from the start of the payload, not of the file, so they do
 * not depend on the manifest's length.
 */
#include "platform/services/bundle_archive.h"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/data/asset_files.h"
#include "platform/services/atomic_file.h"

namespace platform {
namespace {

// Byte positions: the version is at 8, the manifest size at 12 and, in the later layout, the
// manifest's CRC-32 at 16. The manifest therefore starts at 16 in the first version and at 20
// afterwards.
constexpr std::size_t kFirstHeaderSize = 8 + 4 + 4;        // magic, version, manifest size
constexpr std::size_t kHeaderSize = kFirstHeaderSize + 4;  // and the manifest's CRC-32

// Used in both directions, by readEntry from name to type and by bundleEntryTypeName from type to
// name. Each type needs a row, because bundleEntryTypeName uses the row it finds without testing
// for the end.
constexpr std::array<std::pair<BundleEntryType, std::string_view>, 4> kTypeNames{{
    {BundleEntryType::Scene, "scene"},
    {BundleEntryType::Texture, "texture"},
    {BundleEntryType::Prefab, "prefab"},
    {BundleEntryType::Bytes, "bytes"},
}};

// Little-endian: the bytes 01 02 00 00 give 513. The caller must have made sure that four bytes
// exist at that position. Each byte is widened before the shift because a plain std::uint8_t would
// become a signed int, which a shift by 24 can push into the sign bit.
std::uint32_t readU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A std::string can carry a NUL, for instance from a JSON escape, but C file functions stop there,
// so the name checked would differ from the name opened.
bool isSafeEntryName(const std::string& name) {
    return name.find('\0') == std::string::npos && isSafeAssetPath(name);
}

// Being noreturn, it lets callers use an iterator or value directly after the test that refused a
// bad one.
[[noreturn]] void refuse(const std::string& label, const std::string& reason) {
    throw BundleError(label + ": " + reason);
}

// The JSON parser stores a whole number without a minus sign as unsigned, so 3 passes, while -1,
// 3.0 and "3" are refused instead of being converted.
std::uint64_t readCount(const nlohmann::json& entry, const char* key, const std::string& label,
                        std::size_t index) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number_unsigned()) {
        refuse(label, "entry " + std::to_string(index) + " has no unsigned \"" + key + "\"");
    }
    return found->get<std::uint64_t>();
}

// Turns one manifest item into an entry or throws. The name is read first so that most later
// messages can quote it; until then the item's index identifies it.
BundleEntry readEntry(const nlohmann::json& value, const std::string& label, std::size_t index,
                      std::uint64_t payloadSize) {
    const std::string where = "entry " + std::to_string(index);
    if (!value.is_object()) refuse(label, where + " is not an object");
    BundleEntry entry;
    const auto name = value.find("name");
    if (name == value.end() || !name->is_string()) refuse(label, where + " has no \"name\"");
    entry.name = name->get<std::string>();
    if (!isSafeEntryName(entry.name)) refuse(label, "unsafe entry name \"" + entry.name + "\"");
    const auto type = value.find("type");
    // A missing type, one that is not a string and an unknown name all end at the same end
    // iterator, so one test covers the three.
    const auto known =
        type != value.end() && type->is_string()
            ? std::find_if(kTypeNames.begin(), kTypeNames.end(),
                           [&](const auto& t) { return t.second == type->get<std::string>(); })
            : kTypeNames.end();
    if (known == kTypeNames.end()) refuse(label, "entry " + entry.name + " has an unknown type");
    entry.type = known->first;
    entry.offset = readCount(value, "offset", label, index);
    entry.size = readCount(value, "size", label, index);
    const std::uint64_t crc = readCount(value, "crc32", label, index);
    // Tested while still 64 bits wide: narrowing first would turn 4294967296 into 0 and let it
    // through.
    if (crc > std::numeric_limits<std::uint32_t>::max())
        refuse(label, "entry " + entry.name + " has a bad crc32");
    entry.crc32 = static_cast<std::uint32_t>(crc);
    // Written so that no sum can overflow.
    if (entry.offset > payloadSize || entry.size > payloadSize - entry.offset) {
        // With a payload of 100 bytes, offset 90 and size 20 are refused because 20 > 100 - 90,
        // while offset 100 with size 0 passes as an empty entry. The offset is compared first, so
        // the subtraction cannot wrap.
        refuse(label, "entry " + entry.name + " lies outside the file");
    }
    return entry;
}

// The entry's bytes. readEntry has held its offset and size within the payload, so both fit
// in the address space even where size_t has 32 bits.
std::span<const std::uint8_t> payloadSpan(const std::vector<std::uint8_t>& bytes,
                                          std::size_t payloadStart, const BundleEntry& entry) {
    // A view into the given vector, valid only while that vector lives and is not resized.
    return {bytes.data() + payloadStart + static_cast<std::size_t>(entry.offset),
            static_cast<std::size_t>(entry.size)};
}

// Both folder and extension decide: "scenes/Shop.json" is a scene and "prefabs/ui/Button.json" a
// prefab, but "config/Shop.json" is plain bytes. A .png is a texture in any folder. The comparison
// is case-sensitive, so "A.PNG" counts as bytes. Without a slash, the whole name serves as the top
// folder and matches neither.
BundleEntryType typeForPath(const std::string& name) {
    const std::filesystem::path path(name);
    const std::string top = name.substr(0, name.find('/'));
    if (path.extension() == ".json" && top == "scenes") return BundleEntryType::Scene;
    if (path.extension() == ".json" && top == "prefabs") return BundleEntryType::Prefab;
    if (path.extension() == ".png") return BundleEntryType::Texture;
    return BundleEntryType::Bytes;
}

}  // namespace

std::string_view bundleEntryTypeName(BundleEntryType type) {
    return std::find_if(kTypeNames.begin(), kTypeNames.end(),
                        [&](const auto& t) { return t.first == type; })
        ->second;
}

// The common reflected CRC-32, taken a byte at a time. The table, built on the first call, holds
// the effect of eight single-bit steps for each byte value. Starting from all ones and inverting
// at the end gives 0 for empty input.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

BundleArchive BundleArchive::parse(std::vector<std::uint8_t> bytes, const std::string& label) {
    // The size is tested first, so the magic comparison and the reads at 8 and 12 stay inside the
    // data. This is the shorter header, as the version is not yet known.
    if (bytes.size() < kFirstHeaderSize ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        refuse(label, "not an asset bundle");
    }
    const std::uint32_t version = readU32(bytes, 8);
    if (version != kVersion && version != kFirstVersion)
        refuse(label, "unsupported bundle version " + std::to_string(version));
    const std::size_t headerSize = version == kFirstVersion ? kFirstHeaderSize : kHeaderSize;
    // Needed before the checksum at 16 is read, and it keeps bytes.size() - headerSize below from
    // wrapping round to a huge number.
    if (bytes.size() < headerSize) refuse(label, "the header ends early");
    const std::uint32_t manifestSize = readU32(bytes, 12);
    if (manifestSize > kMaxManifestSize || manifestSize > bytes.size() - headerSize) {
        refuse(label, "manifest size " + std::to_string(manifestSize) + " exceeds the file");
    }
    const auto manifestBegin = bytes.begin() + static_cast<std::ptrdiff_t>(headerSize);
    // Checked before parsing, so damage is reported as damage rather than as odd JSON. The first
    // version stores no manifest checksum and skips this.
    if (version != kFirstVersion &&
        crc32({bytes.data() + headerSize, manifestSize}) != readU32(bytes, kFirstHeaderSize)) {
        refuse(label, "the manifest is damaged (CRC-32 mismatch)");
    }
    // The last argument turns parser exceptions off: malformed text gives a discarded value, which
    // the next test reports as a BundleError. That test must call contains before indexing, as
    // indexing a const object with an absent key is undefined.
    const nlohmann::json manifest =
        nlohmann::json::parse(manifestBegin, manifestBegin + manifestSize, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object() || !manifest.contains("entries") ||
        !manifest["entries"].is_array()) {
        refuse(label, "the manifest is not {\"entries\": [...]}");
    }
    // Whatever follows the manifest is payload. With a 20-byte header and a 100-byte manifest it
    // starts at 120, so an entry at offset 5 begins at file byte 125.
    const std::size_t payloadStart = headerSize + manifestSize;
    const std::uint64_t payloadSize = bytes.size() - payloadStart;
    std::vector<BundleEntry> entries;
    for (const auto& value : manifest["entries"]) {
        BundleEntry entry = readEntry(value, label, entries.size(), payloadSize);
        // Names must be unique because find returns the first match and would hide a second one.
        for (const BundleEntry& earlier : entries) {
            if (earlier.name == entry.name) refuse(label, "entry " + entry.name + " appears twice");
        }
        const std::span<const std::uint8_t> content = payloadSpan(bytes, payloadStart, entry);
        if (crc32(content) != entry.crc32)
            refuse(label, "entry " + entry.name + " is damaged (CRC-32 mismatch)");
        entries.push_back(std::move(entry));
    }
    // Entries hold offsets rather than pointers, so they stay correct when the bytes move into the
    // archive.
    return BundleArchive(label, std::move(bytes), payloadStart, std::move(entries));
}

BundleArchive::BundleArchive(std::string label, std::vector<std::uint8_t> bytes,
                             std::size_t payloadStart, std::vector<BundleEntry> entries)
    : label_(std::move(label)),
      bytes_(std::move(bytes)),
      payloadStart_(payloadStart),
      entries_(std::move(entries)) {}

// Returns null when no entry has that name. The result points into entries_, so the archive must
// outlive it.
const BundleEntry* BundleArchive::find(std::string_view name) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const BundleEntry& e) { return e.name == name; });
    return found == entries_.end() ? nullptr : &*found;
}

// The entry must come from this archive. Its range is not checked again, and another archive's
// entry would select unrelated bytes.
std::span<const std::uint8_t> BundleArchive::bytesOf(const BundleEntry& entry) const {
    return payloadSpan(bytes_, payloadStart_, entry);
}

void BundleWriter::add(std::string name, BundleEntryType type,
                       std::span<const std::uint8_t> bytes) {
    if (!isSafeEntryName(name)) throw BundleError("unsafe bundle entry name \"" + name + "\"");
    for (const BundleEntry& e : entries_) {
        if (e.name == name) throw BundleError("bundle entry " + name + " added twice");
    }
    // The offset is the payload's size before the bytes are appended, so this must precede the
    // insert: after a first entry of 10 bytes, the second gets offset 10. The name checks come
    // earlier still, so a refused entry changes nothing.
    entries_.push_back({std::move(name), type, payload_.size(), bytes.size(), crc32(bytes)});
    payload_.insert(payload_.end(), bytes.begin(), bytes.end());
}

void BundleWriter::add(std::string name, BundleEntryType type, std::string_view text) {
    add(std::move(name), type,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                      text.size()));
}

// Leaves the writer unchanged, so more entries can be added and finish called again.
std::vector<std::uint8_t> BundleWriter::finish() const {
    nlohmann::json list = nlohmann::json::array();
    for (const BundleEntry& e : entries_) {
        list.push_back({{"name", e.name},
                        {"type", bundleEntryTypeName(e.type)},
                        {"offset", e.offset},
                        {"size", e.size},
                        {"crc32", e.crc32}});
    }
    const std::string manifest = nlohmann::json{{"entries", list}}.dump();
    // The same limit that parse enforces, so a bundle it would refuse for its manifest size is
    // never produced.
    if (manifest.size() > BundleArchive::kMaxManifestSize)
        throw BundleError("bundle manifest too large");
    // The order of these appends fixes the positions parse reads from, and the checksum covers
    // exactly the manifest bytes that follow it.
    std::vector<std::uint8_t> out(BundleArchive::kMagic.begin(), BundleArchive::kMagic.end());
    appendU32(out, BundleArchive::kVersion);
    appendU32(out, static_cast<std::uint32_t>(manifest.size()));
    appendU32(out, crc32(std::span<const std::uint8_t>(
                       reinterpret_cast<const std::uint8_t*>(manifest.data()), manifest.size())));
    out.insert(out.end(), manifest.begin(), manifest.end());
    out.insert(out.end(), payload_.begin(), payload_.end());
    return out;
}

void packBundleFolder(const std::filesystem::path& folder,
                      const std::filesystem::path& bundlePath) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        // Names are relative to the folder and use forward slashes on any platform, which
        // typeForPath relies on to find the top folder.
        if (item.is_regular_file())
            names.push_back(item.path().lexically_relative(folder).generic_string());
    }
    // Directory iteration has no set order; sorting gives the same files the same bundle each
    // time.
    std::sort(names.begin(), names.end());
    BundleWriter writer;
    for (const std::string& name : names) {
        const std::vector<std::uint8_t> bytes = readFileBytes(folder / name);
        writer.add(name, typeForPath(name), bytes);
    }
    // The target is touched only after all files have been read and added, so a failure before
    // this leaves an existing bundle in place.
    const std::vector<std::uint8_t> bundle = writer.finish();
    writeFileAtomically(bundlePath, std::span<const std::uint8_t>(bundle));
}

}  // namespace platform
