#pragma once
// The per-frame passes a component can take part in. A type's phase mask has the bit
// (1 << index) of each pass whose hook it overrides.

namespace platform::phase {

inline constexpr int kUpdateIndex = 0;
inline constexpr int kFixedUpdateIndex = 1;
inline constexpr int kLateUpdateIndex = 2;
inline constexpr int kCount = 3;

inline constexpr unsigned kUpdate = 1u << kUpdateIndex;
inline constexpr unsigned kFixedUpdate = 1u << kFixedUpdateIndex;
inline constexpr unsigned kLateUpdate = 1u << kLateUpdateIndex;

}  // namespace platform::phase
