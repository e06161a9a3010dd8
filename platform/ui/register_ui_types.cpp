#include "platform/ui/register_ui_types.h"

#include <filesystem>

#include "platform/core/application.h"
#include "platform/core/asset_cache.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/data/asset_files.h"
#include "platform/render/camera.h"
#include "platform/render/register_render_types.h"
#include "platform/render/texture.h"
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
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerRenderTypes();  // cameras and textures
    TypeRegistry& registry = TypeRegistry::instance();

    AssetCache::instance().registerLoader<Font>([](const std::string& path) {
        return Font::load(assetFilePath(Application::currentAssetsPath(), path));
    });

    registry.enumeration<CanvasRenderMode>(
        "platform.CanvasRenderMode",
        {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    registry.enumeration<ImageType>("platform.ImageType", {{"Simple", 0}, {"Filled", 1}});
    registry.enumeration<FillMethod>("platform.FillMethod",
                                     {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    registry.enumeration<FillOrigin>("platform.FillOrigin",
                                     {{"Bottom", 0}, {"Right", 1}, {"Top", 2}, {"Left", 3}});
    registry.enumeration<TextAlignment>("platform.TextAlignment", {{"UpperLeft", 0},
                                                                   {"UpperCenter", 1},
                                                                   {"UpperRight", 2},
                                                                   {"MiddleLeft", 3},
                                                                   {"MiddleCenter", 4},
                                                                   {"MiddleRight", 5},
                                                                   {"LowerLeft", 6},
                                                                   {"LowerCenter", 7},
                                                                   {"LowerRight", 8}});

    registry.component<RectTransform>("platform.RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta);
    registry.component<Canvas>("platform.Canvas")
        .field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("faceCamera", &Canvas::faceCamera);
    registry.component<CanvasGroup>("platform.CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);

    registry.component<Graphic>("platform.Graphic")
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
    registry.component<Image, Graphic>("platform.Image")
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise);
    registry.component<Text, Graphic>("platform.Text")
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("boldFont", &Text::boldFont)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .operation("SetText", &Text::setText);

    registry.component<Selectable>("platform.Selectable")
        .field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .operation("SetInteractable", &Selectable::setInteractable);
    registry.component<Button, Selectable>("platform.Button").field("onClick", &Button::onClick);
    registry.component<ToggleGroup>("platform.ToggleGroup")
        .field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    registry.component<Toggle, Selectable>("platform.Toggle")
        .field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group_)
        .field("onValueChanged", &Toggle::onValueChanged)
        .operation("SetIsOn", &Toggle::setIsOn);
    registry.component<EventSystem>("platform.EventSystem")
        .field("dragThreshold", &EventSystem::dragThreshold);
}

}  // namespace platform
