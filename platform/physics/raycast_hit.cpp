/*
 * Leads from a hit to its node by way of the collider, giving null when nothing was hit.
 */
#include "platform/physics/raycast_hit.h"

#include "platform/physics/collider.h"

namespace platform {

Node* RaycastHit::node() const { return collider ? collider->node() : nullptr; }

}  // namespace platform
