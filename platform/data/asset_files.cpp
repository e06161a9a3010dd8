/*
 * Turns asset names and JSON text into parsed documents, and reports failures as DataError under
 * the name the caller gave. readJsonAsset goes the whole way: the name is checked and joined to
 * the assets folder, the bytes come through assetReader, and parseJsonText parses them.
 */
#include "platform/data/asset_files.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/asset_reader.h"
#include "platform/core/field_codec.h"

namespace platform {
namespace {

std::string lineAndColumn(const std::string& text, std::size_t byteOffset) {
    // nlohmann reports the offset one past the byte it stopped at.
    const std::size_t end = std::min(byteOffset > 0 ? byteOffset - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool isSafeAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "a/" the second pass
    // starts at 2 and finds an empty part. Parts are compared whole, so "a..b" passes.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part(path.data() + start, slash - start);
        if (part.empty() || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

nlohmann::json parseJsonText(const std::string& text, const std::string& label) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string detail = e.what();
        // Keep nlohmann's explanation, without its own prefix and position.
        if (const auto colon = detail.find(": "); colon != std::string::npos) {
            detail = detail.substr(colon + 2);
        }
        throw DataError(label + ": syntax error at " + lineAndColumn(text, e.byte) + ": " + detail);
    } catch (const nlohmann::json::out_of_range& e) {
        // A number too large for a double ("1e999") is refused after the syntax has passed.
        throw DataError(label + ": " + e.what());
    }
}

std::string assetFilePath(const std::string& assetsPath, const std::string& path) {
    if (!isSafeAssetPath(path)) {
        throw DataError(path + ": not a file name inside the assets folder");
    }
    return (std::filesystem::path(assetsPath) / path).string();
}

nlohmann::json readJsonAsset(const std::string& assetsPath, const std::string& path) {
    const std::filesystem::path full = assetFilePath(assetsPath, path);
    // Checked apart from the read, so that a missing file says "cannot open" and a failed read
    // says "cannot read".
    if (!assetReader().isFile(full)) throw DataError(path + ": cannot open " + full.string());
    std::vector<std::uint8_t> bytes;
    try {
        bytes = assetReader().read(full);
    } catch (const std::runtime_error&) {
        throw DataError(path + ": cannot read " + full.string());
    }
    return parseJsonText(std::string(bytes.begin(), bytes.end()), path);
}

}  // namespace platform
