#pragma once
// The racers the player races: up to three rivals, each one of the shared runners that the
// player does not run as, in its own jersey, with its marks (a ring, its name and its place)
// and a brain whose skill rises with the level. A level scene says how many (0 to 3); they
// appear beside the player when the race is prepared.

#include <vector>

#include "game/rivals/rival_skill.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace VantorGame {

class ControlPlayer;

struct LinedUpRival {
    ControlPlayer* racer = nullptr;
    // Where its place is shown; none when its marks have no place label.
    platform::Text* place = nullptr;
};

class Rivals : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<Rivals>& type);

    static constexpr int kMostRivals = 3;

    int count = kMostRivals;
    // Runner templates, in the order the rivals take them.
    std::vector<platform::Ref<platform::Node>> runners;
    // What each rival carries besides its body, with RivalMarks at its root.
    platform::Ref<platform::Node> marks;
    // Where each rival starts, from where the player does.
    std::vector<platform::Vec3> startPlaces;
    // The best rival's skill on the first level, and from `hardestFromLevel` on.
    RivalSkill easiest;
    RivalSkill hardest;
    int hardestFromLevel = 15;
    // Each rival's share of the best one's way from easiest to hardest, the best first.
    std::vector<float> skillShares;
    float cadenceShoot = 0.15f;
    // How long a rival's shot flies: it clears only the stretch just ahead of the rival.
    float shotSeconds = 0.3f;
    // Coins added to the level's when the player finishes first.
    int firstPlaceBonus = 20;

    // Builds the rivals at their places beside `player`, playing as `level` asks.
    std::vector<LinedUpRival> LineUp(const ControlPlayer& player, int level);
    // The skill of the rival at `index` (0 the best) on `level`.
    [[nodiscard]] RivalSkill SkillOf(int index, int level) const;
};

}  // namespace VantorGame
