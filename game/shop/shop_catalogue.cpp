/*
 * Reads the shop's catalogue from JSON, checks it and answers lookups in it. Both ways in, the
 * asset cache's loader and fromJson, end in the same read function, which fills the record by
 * reflection and then checks runners, trails and gifts in that order. registerShopCatalogue has to
 * run before either, since reading looks up the record's type and the cache needs the loader. The
 * checks open nested scopes on a shared context, so a failure is reported with its place in the
 * document.
 */
#include "game/shop/shop_catalogue.h"

#include <algorithm>
#include <set>

#include "platform/core/application.h"
#include "platform/core/asset_cache.h"
#include "platform/core/field_codec.h"
#include "platform/core/type_registry.h"
#include "platform/data/asset_files.h"

namespace VantorGame {
namespace {

// The empty id is refused separately because all_of is true for an empty range. "zoe-2" passes;
// "Zoe" and "zoe_2" do not.
bool isPlainId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// The caller passes the same ids set for runners and trails, so a trail cannot reuse a runner's
// id. find depends on this, as it searches both lists by id alone.
void checkItems(const std::vector<ShopItem>& items, const char* list, std::set<std::string>& ids,
                platform::ReadContext& ctx) {
    platform::ReadContext::Scope inList(ctx, list);
    if (items.empty()) ctx.fail("at least one item");
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Scopes last until the end of their block, so a bad id in the third runner is reported
        // under runners, 2, id.
        platform::ReadContext::Scope inItem(ctx, std::to_string(i));
        const ShopItem& item = items[i];
        {
            platform::ReadContext::Scope field(ctx, "id");
            if (!isPlainId(item.id)) ctx.fail("an id of lower-case letters, digits and hyphens");
            // insert reports false in second when the id was already there, so one call both tests
            // and records it.
            if (!ids.insert(item.id).second) ctx.fail("an id no other item has, not " + item.id);
        }
        if (item.name.empty()) {
            platform::ReadContext::Scope field(ctx, "name");
            ctx.fail("a name to show");
        }
        if (item.price < 0) {
            platform::ReadContext::Scope field(ctx, "price");
            ctx.fail("a price of 0 coins or more");
        }
        if (!item.prefab) {
            platform::ReadContext::Scope field(ctx, "prefab");
            ctx.fail("the prefab of the item");
        }
    }
    // What a new player wears.
    if (std::none_of(items.begin(), items.end(), [](const ShopItem& item) { return item.free(); }))
        ctx.fail("an item of price 0 among them");
}

// Runs after both item lists are read, because each gift's item ids are looked up in them. A gift
// of 0 coins is accepted only if it names items, and negative coins are refused even then.
void checkGifts(const ShopCatalogue& catalogue, platform::ReadContext& ctx) {
    platform::ReadContext::Scope inList(ctx, "dailyGifts");
    if (catalogue.dailyGifts.empty()) ctx.fail("the gift of day 1 at least");
    // Positions in errors count from 0, so a fault in the gift of day 1 is reported under 0.
    for (std::size_t day = 0; day < catalogue.dailyGifts.size(); ++day) {
        platform::ReadContext::Scope inGift(ctx, std::to_string(day));
        const DailyGift& gift = catalogue.dailyGifts[day];
        if (gift.coins < 0 || (gift.coins == 0 && gift.items.empty()))
            ctx.fail("coins above 0, or items");
        for (std::size_t i = 0; i < gift.items.size(); ++i) {
            platform::ReadContext::Scope inItems(ctx, "items");
            platform::ReadContext::Scope inItem(ctx, std::to_string(i));
            if (catalogue.find(gift.items[i]) == nullptr)
                ctx.fail("the id of a runner or trail, not " + gift.items[i]);
        }
    }
}

std::shared_ptr<ShopCatalogue> read(const nlohmann::json& document, const std::string& file) {
    platform::ReadContext ctx;
    ctx.file = file;
    auto catalogue = std::make_shared<ShopCatalogue>();
    // The type lookup is dereferenced unchecked, so ShopCatalogue must already be registered.
    platform::detail::readRecord(*platform::TypeRegistry::instance().find<ShopCatalogue>(),
                                 catalogue.get(), document, ctx);
    std::set<std::string> ids;
    checkItems(catalogue->runners, "runners", ids, ctx);
    checkItems(catalogue->trails, "trails", ids, ctx);
    checkGifts(*catalogue, ctx);
    return catalogue;
}

}  // namespace

// Goes through the asset cache, so callers share one catalogue instead of reading the file again.
std::shared_ptr<ShopCatalogue> ShopCatalogue::shipped() {
    return platform::AssetCache::instance().load<ShopCatalogue>(kPath);
}

std::shared_ptr<ShopCatalogue> ShopCatalogue::fromJson(const std::string& text,
                                                       const std::string& file) {
    return read(platform::parseJsonText(text, file), file);
}

// The pointer leads into this catalogue's own lists: it is good only while the catalogue lives and
// its lists are not changed. An unknown id gives null, which callers must check.
const ShopItem* ShopCatalogue::find(const std::string& id) const {
    for (const auto* list : {&runners, &trails}) {
        for (const ShopItem& item : *list) {
            if (item.id == id) return &item;
        }
    }
    return nullptr;
}

bool ShopCatalogue::isRunner(const ShopItem& item) const { return runnerIndex(item) >= 0; }

// Compares addresses, not ids, so the item must be the one held in this catalogue, as find returns
// it. A copy of a runner gives -1, and isRunner then says no.
int ShopCatalogue::runnerIndex(const ShopItem& item) const {
    for (std::size_t i = 0; i < runners.size(); ++i) {
        if (&runners[i] == &item) return static_cast<int>(i);
    }
    return -1;
}

// The field names here are the JSON keys of shop.json, so renaming one breaks existing files.
void ShopItem::reflect(platform::TypeBuilder<ShopItem>& type) {
    type.name("VantorGame.ShopItem")
        .field("id", &ShopItem::id)
        .field("name", &ShopItem::name)
        .field("price", &ShopItem::price)
        .field("prefab", &ShopItem::prefab);
}

void DailyGift::reflect(platform::TypeBuilder<DailyGift>& type) {
    type.name("VantorGame.DailyGift")
        .field("coins", &DailyGift::coins)
        .field("items", &DailyGift::items);
}

void ShopCatalogue::reflect(platform::TypeBuilder<ShopCatalogue>& type) {
    type.name("VantorGame.ShopCatalogue")
        .field("runners", &ShopCatalogue::runners)
        .field("trails", &ShopCatalogue::trails)
        .field("dailyGifts", &ShopCatalogue::dailyGifts);
}

void registerShopCatalogue() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<ShopItem>();
    registry.add<DailyGift>();
    registry.add<ShopCatalogue>();
    // The assets path is asked for at each load, not captured at registration, so a path set later
    // still counts.
    platform::AssetCache::instance().registerLoader<ShopCatalogue>([](const std::string& path) {
        return read(platform::readJsonAsset(platform::Application::currentAssetsPath(), path),
                    path);
    });
}

}  // namespace VantorGame
