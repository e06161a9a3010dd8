/*
 * Reads whole asset files from the file system behind the AssetReader interface. read() returns
 * the bytes or throws a std::runtime_error with the path and the reason, while a missing file is a
 * plain false from isFile(). One reader without state of its own serves all callers.
 */
#include "platform/core/asset_reader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform {
namespace {

// The desktop's assets folder, and the browser's once the page has unpacked its data.
class FolderAssetReader final : public AssetReader {
public:
    bool isFile(const std::filesystem::path& file) const override {
        std::error_code ignored;
        // Passing an error_code turns a failed lookup into false instead of an exception.
        return std::filesystem::is_regular_file(file, ignored);
    }

    std::vector<std::uint8_t> read(const std::filesystem::path& file) const override {
        // On some platforms a folder opens like a file, so it is ruled out before the stream is
        // tried.
        if (!isFile(file)) {
            std::error_code ec;
            const bool exists = std::filesystem::exists(file, ec);
            throw std::runtime_error("cannot read " + file.string() + ": " +
                                     (exists ? "not a regular file" : std::strerror(ENOENT)));
        }
        std::ifstream in(file, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + file.string() + ": " + std::strerror(errno));
        // Stream buffer iterators copy raw bytes without skipping whitespace; an empty file gives
        // an empty vector.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        if (in.bad()) throw std::runtime_error("cannot read " + file.string() + ": read error");
        return bytes;
    }
};

}  // namespace

const AssetReader& assetReader() {
    static const FolderAssetReader reader;
    return reader;
}

}  // namespace platform
