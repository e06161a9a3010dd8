#include "platform/render/material.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/asset_cache.h"
#include "platform/core/field_codec.h"

namespace platform {

std::shared_ptr<Material> Material::load(const std::string& assetsPath, const std::string& path) {
    const std::string file = (std::filesystem::path(assetsPath) / path).string();
    std::ifstream in(file);
    if (!in) throw std::runtime_error("material " + file + ": cannot be read");
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        throw std::runtime_error("material " + file + ": expected a JSON object");
    }
    auto material = std::make_shared<Material>();
    material->name = std::filesystem::path(path).stem().string();
    ReadContext ctx;
    ctx.file = file;
    for (const auto& [key, value] : json.items()) {
        ReadContext::Scope scope(ctx, key);
        if (key == "color") {
            FieldCodec<Color>::read(value, material->color, ctx);
        } else if (key == "mainTextureOffset") {
            FieldCodec<Vec2>::read(value, material->mainTextureOffset, ctx);
        } else if (key == "texture") {
            FieldCodec<std::shared_ptr<Texture>>::read(value, material->mainTexture, ctx);
        } else {
            ctx.fail("one of color, texture, mainTextureOffset");
        }
    }
    return material;
}

}  // namespace platform
