/*
 * Registers the catalogue's records and loader, then the shop manager's type, through the shared
 * registries.
 */
#include "game/shop/register_shop_types.h"

#include "game/shop/shop_catalogue.h"
#include "game/shop/shop_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerShopTypes() {
    registerShopCatalogue();
    platform::TypeRegistry::instance().add<ShopManager>();
}

}  // namespace VantorGame
