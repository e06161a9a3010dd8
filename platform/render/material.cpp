/*
 * Reads a material from a JSON object, key by key, through the field codecs, with a context that
 * tracks the file and key for error messages.
 */
#include "platform/render/material.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/asset_cache.h"
#include "platform/core/field_codec.h"
#include "platform/data/asset_files.h"

namespace platform {

std::shared_ptr<Material> Material::load(const std::string& assetsPath, const std::string& path) {
    const nlohmann::json json = readJsonAsset(assetsPath, path);
    ReadContext ctx;
    ctx.file = path;
    if (!json.is_object()) ctx.fail("a material object");
    auto material = std::make_shared<Material>();
    // The name comes from the file: "materials/wall.json" gives "wall".
    material->name = std::filesystem::path(path).stem().string();
    // Keys that are absent leave the defaults of a new Material in place.
    for (const auto& [key, value] : json.items()) {
        // Names the current key in the context for this pass of the loop, so a failure can report
        // it.
        ReadContext::Scope scope(ctx, key);
        if (key == "color") {
            FieldCodec<Color>::read(value, material->color, ctx);
        } else if (key == "mainTextureOffset") {
            FieldCodec<Vec2>::read(value, material->mainTextureOffset, ctx);
        } else if (key == "texture") {
            FieldCodec<std::shared_ptr<Texture>>::read(value, material->mainTexture, ctx);
        } else if (key == "emission") {
            FieldCodec<float>::read(value, material->emission, ctx);
            if (material->emission < 0 || material->emission > 1) ctx.fail("a number from 0 to 1");
        } else {
            // Unknown keys are errors, so a misspelt one does not pass silently.
            ctx.fail("one of color, texture, mainTextureOffset, emission");
        }
    }
    return material;
}

}  // namespace platform
