/*
 * Supplies the arithmetic that Node builds its transforms from: vectors, colours, a rotation
 * quaternion and a 4x4 matrix, all plain float values with no shared state. A node's position,
 * rotation and scale go into Mat4::trs, parent and child matrices are multiplied, and points are
 * carried between spaces with transformPoint and inverse. Defaults are neutral, so an untouched
 * rotation or matrix is the identity. The short operations are defined inline here, and the longer
 * ones are only declared.
 */
#pragma once
// Small value types for positions, rotations and colours. World space is left-handed:
// +X runs forward along the track, +Y is up, +Z is lateral. Euler angles are degrees,
// applied about Z, then X, then Y, and read back in [0, 360).

#include <cmath>
#include <cstdint>

namespace platform {

inline constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this before calling sin or cos: 90 * kDegToRad is about 1.5708, a quarter
// turn.
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Exact comparison of each float, with no tolerance, so results of different calculations may
    // differ in the last bit. approximately() is the tolerant test for single floats.
    constexpr bool operator==(const Vec2&) const = default;
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when only comparing lengths, but the limit must be squared too: a
    // distance of 0.001 becomes 0.000001.
    [[nodiscard]] constexpr float sqrLength() const { return x * x + y * y + z * z; }
    [[nodiscard]] Vec3 normalized() const {
        float l = length();
        // A vector too short to have a usable direction gives zero instead of a division by almost
        // nothing, so the result has length 1 or 0.
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Operand order sets the sign: cross(right, up) is (0, 0, 1), which is forward(), and swapping
// them gives the opposite.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// t is not clamped here, unlike in the float version below: from 0 to 10 with t = 1.5, a component
// reaches 15 where the float lerp stops at 10.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vec4&) const = default;
};

constexpr Vec4 lerp(Vec4 a, Vec4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // From "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
    static bool fromHex(const char* text, Color& out);
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Compares components, not rotations: q and -q turn a vector the same way yet are unequal
    // here.
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat identity() { return {}; }
    static Quat angleAxis(float degrees, Vec3 axis);
    // Z first, then X, then Y, each about the world axes.
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    // Rotation whose forward (+Z) looks along `forward` with `up` as close to +Y as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat slerp(Quat a, Quat b, float t);

    [[nodiscard]] Vec3 eulerAngles() const;
    // This is the conjugate, which undoes the rotation only for a unit quaternion.
    // Node::setLocalRotation normalizes what it stores for that reason among others.
    [[nodiscard]] Quat inverse() const { return {-x, -y, -z, w}; }
    [[nodiscard]] Quat normalized() const;
    [[nodiscard]] Vec3 rotate(Vec3 v) const;
};

Quat operator*(Quat a, Quat b);
inline Vec3 operator*(Quat q, Vec3 v) { return q.rotate(v); }
float angleBetween(Quat a, Quat b);

// Column-major 4x4 matrix (m[column][row]), as the renderer hands it to OpenGL.
struct Mat4 {
    // Starts as the identity. Column 3 holds the translation, so m[3][0] to m[3][2] are x, y and
    // z.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    [[nodiscard]] Vec3 transformPoint(Vec3 p) const;
    [[nodiscard]] Vec3 transformDirection(Vec3 d) const;
    [[nodiscard]] Mat4 inverse() const;
};
Mat4 operator*(const Mat4& a, const Mat4& b);

// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged, through clamp01 as
// well.
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// The tolerance is absolute. Near 1000, neighbouring floats are about 0.00006 apart, so the
// default eps accepts only equal values there; pass a larger one for large numbers.
inline bool approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

}  // namespace platform
