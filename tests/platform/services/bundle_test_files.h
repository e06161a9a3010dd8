/*
 * Builds a small in-memory bundle with one scene, one prefab and one bytes entry, and turns entry
 * bytes back into text for comparison. Passing a different marker gives a bundle that differs only
 * in the content of data/marker.txt.
 */
#pragma once
// Small bundles for tests.

#include <string>
#include <vector>

#include "platform/services/bundle_archive.h"

namespace platform::testing_support {

inline std::vector<std::uint8_t> sampleBundle(const std::string& marker = "one") {
    BundleWriter writer;
    writer.add("scenes/Shop.json", BundleEntryType::Scene, std::string_view(R"({"nodes": []})"));
    writer.add("prefabs/Coin.json", BundleEntryType::Prefab,
               std::string_view(R"({"name": "Coin"})"));
    writer.add("data/marker.txt", BundleEntryType::Bytes, std::string_view(marker));
    return writer.finish();
}

// Copies byte for byte, so zero bytes stay in the string and no encoding is checked.
inline std::string asText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace platform::testing_support
