#pragma once
// The moves a player has done once, kept in the preferences: the steering and shooting hints
// show only until then, not on every level. The attract mode's bot plays on a copy of the
// player's game and teaches the player nothing.

namespace VantorGame::LearnedMoves {

inline constexpr const char* kSlideKey = "learnedSlide";
inline constexpr const char* kShootKey = "learnedShoot";

[[nodiscard]] bool HasSlid();
[[nodiscard]] bool HasShot();
void Slid();
void Shot();

}  // namespace VantorGame::LearnedMoves
