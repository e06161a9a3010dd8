/*
 * Fills the shared type registry and asset cache with what the UI needs. The render types go in
 * first, then a loader that turns a font path into a Font, then the enums and components.
 */
#include "platform/ui/register_ui_types.h"

#include <filesystem>

#include "platform/core/application.h"
#include "platform/core/asset_cache.h"
#include "platform/core/type_registry.h"
#include "platform/data/asset_files.h"
#include "platform/render/register_render_types.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

namespace platform {

void registerUiTypes() {
    registerRenderTypes();  // cameras and textures
    TypeRegistry& registry = TypeRegistry::instance();

    // The lambda asks for the assets path when a font is loaded, not when the loader is
    // registered, so it follows whichever path is current then.
    AssetCache::instance().registerLoader<Font>([](const std::string& path) {
        return Font::load(assetFilePath(Application::currentAssetsPath(), path));
    });

    registry.add<CanvasRenderMode>();
    registry.add<ImageType>();
    registry.add<FillMethod>();
    registry.add<FillOrigin>();
    registry.add<TextAlignment>();
    registry.add<RectTransform>();
    registry.add<Canvas>();
    registry.add<CanvasGroup>();
    // Graphic stands ahead of Text, and Selectable ahead of Toggle, whose reflect functions name
    // them as their base.
    registry.add<Graphic>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Selectable>();
    registry.add<Button>();
    registry.add<ToggleGroup>();
    registry.add<Toggle>();
    registry.add<EventSystem>();
}

}  // namespace platform
