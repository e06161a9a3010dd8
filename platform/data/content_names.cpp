/*
 * Fills the palette and the layer names from two optional JSON files. Each loader checks its
 * entries into a local vector and hands over the whole set at the end, so a bad entry stops the
 * load before the table is touched. The palette is loaded first and stays loaded if the layers
 * file then fails.
 */
#include "platform/data/content_names.h"

#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/asset_reader.h"
#include "platform/core/field_codec.h"
#include "platform/core/layer_names.h"
#include "platform/core/palette.h"
#include "platform/data/asset_files.h"

namespace platform {
namespace {

// The file's object, or an empty one when the file is not there.
nlohmann::json readTable(const std::string& assetsPath, const char* file, ReadContext& ctx) {
    // Set before anything can fail, so that errors raised through ctx name this file.
    ctx.file = file;
    if (!assetReader().isFile(std::filesystem::path(assetsPath) / file)) {
        return nlohmann::json::object();
    }
    nlohmann::json table = readJsonAsset(assetsPath, file);
    if (!table.is_object()) ctx.fail("an object of names");
    return table;
}

// The table's own refusal does not carry the file's name, so it is thrown again as a DataError
// with the name in front.
template <class Table, class Entries>
void assignTo(Table& table, Entries entries, const char* file) {
    try {
        table.assign(std::move(entries));
    } catch (const std::invalid_argument& e) {
        throw DataError(std::string(file) + ": " + e.what());
    }
}

void loadPalette(const std::string& assetsPath) {
    ReadContext ctx;
    std::vector<Palette::Entry> entries;
    const nlohmann::json table = readTable(assetsPath, Palette::kFile, ctx);
    for (const auto& [name, value] : table.items()) {
        ReadContext::Scope scope(ctx, name);
        Color colour;
        // Seven characters are "#" and six digits, which keeps out shorter and longer forms. The
        // string check must come first, because get_ref throws on another type.
        if (!value.is_string() || value.get_ref<const std::string&>().size() != 7 ||
            !Color::fromHex(value.get_ref<const std::string&>().c_str(), colour)) {
            ctx.fail("an opaque colour \"#RRGGBB\"");
        }
        entries.emplace_back(name, colour);
    }
    assignTo(Palette::instance(), std::move(entries), Palette::kFile);
}

void loadLayerNames(const std::string& assetsPath) {
    ReadContext ctx;
    std::vector<LayerNames::Entry> entries;
    const nlohmann::json table = readTable(assetsPath, LayerNames::kFile, ctx);
    for (const auto& [name, value] : table.items()) {
        ReadContext::Scope scope(ctx, name);
        // The range is checked as long long, before the narrowing to int below. A value such as
        // 3.0 is refused, since it is not stored as an integer.
        if (!value.is_number_integer() || value.get<long long>() < 0 ||
            value.get<long long>() >= LayerNames::kLayerCount) {
            ctx.fail("a layer from 0 to 31");
        }
        entries.emplace_back(name, value.get<int>());
    }
    assignTo(LayerNames::instance(), std::move(entries), LayerNames::kFile);
}

}  // namespace

void loadContentNames(const std::string& assetsPath) {
    loadPalette(assetsPath);
    loadLayerNames(assetsPath);
}

}  // namespace platform
