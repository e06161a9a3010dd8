#include "platform/ui/graphic.h"

#include "platform/core/node.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

}  // namespace platform
