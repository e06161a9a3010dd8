#pragma once
// How a field of each supported type is read from a scene file, written for a dump and copied
// into an instantiated copy. Reading fails with a DataError naming the file, the JSON path and
// what was expected.

#include <any>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/asset_cache.h"
#include "platform/core/float_text.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class Node;
class Component;
class TypeInfo;

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reference as a file writes it: {"node": "A/B"} or {"node": "A/B", "component": "X.Y"},
// or {"prefab": "prefabs/x.json"} for a template node.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // Called once every node exists with the object the spec names; `assign` returns false
    // when that object does not fit the field. A field is read at most once per build, so
    // that `assign` still points at live storage.
    virtual void resolveLater(const nlohmann::json& spec, std::string jsonPath,
                              std::function<bool(Object* found)> assign,
                              std::string expectedType) = 0;
};

struct ReadContext {
    std::string file;
    std::vector<std::string> path;
    ReferenceResolver* resolver = nullptr;

    [[nodiscard]] std::string jsonPath() const;
    [[noreturn]] void fail(const std::string& expected) const;

    // Keeps the JSON path in step with the walk into objects and arrays.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string key) : ctx_(ctx) {
            ctx_.path.push_back(std::move(key));
        }
        ~Scope() { ctx_.path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& ctx_;
    };
};

struct WriteContext {
    // Describes a referenced object; none gives null.
    std::function<nlohmann::ordered_json(const Object* target)> describe;
};

// Maps objects of an original tree to their copies.
using ObjectRemap = std::unordered_map<const Object*, Object*>;

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;
};

namespace detail {
const EnumInfo* findEnum(std::type_index type);
const TypeInfo* findRecord(std::type_index type);
// The registered name of a type, else its C++ name with "." for "::" as registered names read
// ("VantorGameEngine.SoundManager"); never the compiler's mangled form.
std::string readableTypeName(const std::type_info& type);
void readRecord(const TypeInfo& info, void* record, const nlohmann::json& value, ReadContext& ctx);
// Reads the registered file default of each field that `fields` leaves out; `addressOf` gives
// the object's address as the type that registered the field sees it.
void applyFileDefaults(const TypeInfo& info,
                       const std::function<void*(const TypeInfo& owner)>& addressOf,
                       const nlohmann::json& fields, ReadContext& ctx);
nlohmann::ordered_json writeRecord(const TypeInfo& info, const void* record,
                                   const WriteContext& ctx);
void copyRecord(const TypeInfo& info, const void* from, void* to, const ObjectRemap& remap);
// First component on `node` that `accepts` takes, restricted to the registered type `typeName`
// when it is not empty.
Component* pickComponent(Node& node, const std::string& typeName,
                         const std::function<bool(Component*)>& accepts);
Object* remapObject(const ObjectRemap& remap, Object* original);
// Node is incomplete here, so the cast lives in the .cpp.
Node* asNode(Object* object);
void readVector(const nlohmann::json& value, const char* what, ReadContext& ctx);
}  // namespace detail

// Any type without a codec of its own is a registered record, read field by field.
template <class M, class Enable = void>
struct FieldCodec;

// Plain values copy by assignment.
template <class M>
struct CopyByValue {
    static void copy(const M& from, M& to, const ObjectRemap&) { to = from; }
};

template <>
struct FieldCodec<bool> : CopyByValue<bool> {
    static void read(const nlohmann::json& v, bool& out, ReadContext& ctx) {
        if (!v.is_boolean()) ctx.fail("a boolean");
        out = v.get<bool>();
    }
    static nlohmann::ordered_json write(bool v, const WriteContext&) { return v; }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>>
    : CopyByValue<M> {
    static void read(const nlohmann::json& v, M& out, ReadContext& ctx) {
        if (v.is_number_integer()) {
            if (v.is_number_unsigned()) {
                auto u = v.get<unsigned long long>();
                if (u <= static_cast<unsigned long long>(std::numeric_limits<M>::max())) {
                    out = static_cast<M>(u);
                    return;
                }
            } else {
                auto s = v.get<long long>();
                if (std::in_range<M>(s)) {
                    out = static_cast<M>(s);
                    return;
                }
            }
        }
        ctx.fail("an integer from " + std::to_string(std::numeric_limits<M>::min()) + " to " +
                 std::to_string(std::numeric_limits<M>::max()));
    }
    static nlohmann::ordered_json write(M v, const WriteContext&) { return v; }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> : CopyByValue<M> {
    static void read(const nlohmann::json& v, M& out, ReadContext& ctx) {
        if (!v.is_number()) ctx.fail("a number");
        out = v.get<M>();
    }
    static nlohmann::ordered_json write(M v, const WriteContext&) {
        if constexpr (std::is_same_v<M, float>) {
            return shortestAsDouble(v);
        } else {
            return v;
        }
    }
};

template <>
struct FieldCodec<std::string> : CopyByValue<std::string> {
    static void read(const nlohmann::json& v, std::string& out, ReadContext& ctx) {
        if (!v.is_string()) ctx.fail("a string");
        out = v.get<std::string>();
    }
    static nlohmann::ordered_json write(const std::string& v, const WriteContext&) { return v; }
};

// An absent text reads and writes as null.
template <>
struct FieldCodec<std::optional<std::string>> : CopyByValue<std::optional<std::string>> {
    static void read(const nlohmann::json& v, std::optional<std::string>& out, ReadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        if (!v.is_string()) ctx.fail("a string or null");
        out = v.get<std::string>();
    }
    static nlohmann::ordered_json write(const std::optional<std::string>& v, const WriteContext&) {
        return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json();
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> : CopyByValue<M> {
    static void read(const nlohmann::json& v, M& out, ReadContext& ctx) {
        const EnumInfo* info = detail::findEnum(typeid(M));
        if (info == nullptr) ctx.fail("a registered enumeration");
        if (v.is_string()) {
            for (const auto& [name, value] : info->values) {
                if (name == v.get_ref<const std::string&>()) {
                    out = static_cast<M>(value);
                    return;
                }
            }
        } else if (v.is_number_integer()) {
            for (const auto& entry : info->values) {
                if (entry.second == v.get<long long>()) {
                    out = static_cast<M>(entry.second);
                    return;
                }
            }
        }
        std::string names;
        for (const auto& entry : info->values) names += (names.empty() ? "" : ", ") + entry.first;
        ctx.fail("one of " + info->name + " (" + names + ") by name or value");
    }
    static nlohmann::ordered_json write(M v, const WriteContext&) {
        if (const EnumInfo* info = detail::findEnum(typeid(M))) {
            for (const auto& [name, value] : info->values) {
                if (value == static_cast<long long>(v)) return name;
            }
        }
        return static_cast<long long>(v);
    }
};

// Vectors of floats are arrays of N numbers.
template <class V, std::size_t N>
struct FloatArrayCodec : CopyByValue<V> {
    static void read(const nlohmann::json& v, V& out, ReadContext& ctx) {
        if (!v.is_array() || v.size() != N)
            ctx.fail("an array of " + std::to_string(N) + " numbers");
        float* dst = &out.x;
        for (std::size_t i = 0; i < N; ++i) {
            if (!v[i].is_number()) ctx.fail("an array of " + std::to_string(N) + " numbers");
            dst[i] = v[i].get<float>();
        }
    }
    static nlohmann::ordered_json write(const V& v, const WriteContext&) {
        const float* src = &v.x;
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < N; ++i) out.push_back(shortestAsDouble(src[i]));
        return out;
    }
};
template <>
struct FieldCodec<Vec2> : FloatArrayCodec<Vec2, 2> {};
template <>
struct FieldCodec<Vec3> : FloatArrayCodec<Vec3, 3> {};
template <>
struct FieldCodec<Vec4> : FloatArrayCodec<Vec4, 4> {};

// A rotation is written as Euler angles in degrees [x, y, z], or as a quaternion [x, y, z, w].
// Dumps write Euler angles to a ten-thousandth of a degree.
template <>
struct FieldCodec<Quat> : CopyByValue<Quat> {
    static void read(const nlohmann::json& v, Quat& out, ReadContext& ctx);
    static nlohmann::ordered_json write(const Quat& v, const WriteContext&);
};

// A colour is "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1; written in hex when
// every channel is a whole step of 1/255.
template <>
struct FieldCodec<Color> : CopyByValue<Color> {
    static void read(const nlohmann::json& v, Color& out, ReadContext& ctx);
    static nlohmann::ordered_json write(const Color& v, const WriteContext&);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void read(const nlohmann::json& v, std::vector<E>& out, ReadContext& ctx) {
        detail::readVector(v, "an array", ctx);
        out.clear();
        out.resize(v.size());  // sized once: deferred references keep pointing at the elements
        for (std::size_t i = 0; i < v.size(); ++i) {
            ReadContext::Scope scope(ctx, std::to_string(i));
            FieldCodec<E>::read(v[i], out[i], ctx);
        }
    }
    static nlohmann::ordered_json write(const std::vector<E>& v, const WriteContext& ctx) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& e : v) out.push_back(FieldCodec<E>::write(e, ctx));
        return out;
    }
    static void copy(const std::vector<E>& from, std::vector<E>& to, const ObjectRemap& remap) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<E>::copy(from[i], to[i], remap);
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void read(const nlohmann::json& v, Ref<T>& out, ReadContext& ctx) {
        out.reset();
        if (v.is_null()) return;
        if (!v.is_object() || (!v.contains("node") && !v.contains("prefab"))) {
            ctx.fail("null or a reference {\"node\": path} / {\"prefab\": file}");
        }
        if (ctx.resolver == nullptr) ctx.fail("no reference (references are not allowed here)");
        Ref<T>* field = &out;
        std::string type = v.contains("component") && v["component"].is_string()
                               ? v["component"].get<std::string>()
                               : std::string();
        ctx.resolver->resolveLater(
            v, ctx.jsonPath(),
            [field, type](Object* found) {
                if constexpr (std::is_same_v<T, Node>) {
                    field->reset(detail::asNode(found));
                } else {
                    Node* node = detail::asNode(found);
                    if (node == nullptr) return false;
                    Component* c = detail::pickComponent(*node, type, [](Component* candidate) {
                        return dynamic_cast<T*>(candidate) != nullptr;
                    });
                    field->reset(dynamic_cast<T*>(c));
                }
                return field->get() != nullptr;
            },
            std::is_same_v<T, Node> ? "a node" : "a component of the field's type");
    }
    static nlohmann::ordered_json write(const Ref<T>& v, const WriteContext& ctx) {
        return ctx.describe ? ctx.describe(v.get()) : nlohmann::ordered_json();
    }
    static void copy(const Ref<T>& from, Ref<T>& to, const ObjectRemap& remap) {
        to.reset(dynamic_cast<T*>(detail::remapObject(remap, from.get())));
    }
};

// Assets are shared and loaded once by path: "materials/red.json" or {"asset": "..."}.
template <class A>
struct FieldCodec<std::shared_ptr<A>> {
    static void read(const nlohmann::json& v, std::shared_ptr<A>& out, ReadContext& ctx) {
        out.reset();
        if (v.is_null()) return;
        std::string path;
        if (v.is_string()) {
            path = v.get<std::string>();
        } else if (v.is_object() && v.contains("asset") && v["asset"].is_string()) {
            path = v["asset"].get<std::string>();
        } else {
            ctx.fail("null or an asset path");
        }
        try {
            out = AssetCache::instance().load<A>(path);
        } catch (const std::exception& e) {
            ctx.fail(std::string("a loadable asset (") + e.what() + ")");
        }
    }
    static nlohmann::ordered_json write(const std::shared_ptr<A>& v, const WriteContext&) {
        if (!v) return nullptr;
        const std::string* path = AssetCache::instance().pathOf(v.get());
        return path != nullptr ? nlohmann::ordered_json(*path) : nlohmann::ordered_json();
    }
    static void copy(const std::shared_ptr<A>& from, std::shared_ptr<A>& to, const ObjectRemap&) {
        to = from;
    }
};

template <class R, class Enable>
struct FieldCodec {
    static const TypeInfo& info(ReadContext* ctx) {
        const TypeInfo* t = detail::findRecord(typeid(R));
        if (t == nullptr) {
            if (ctx != nullptr) ctx->fail("a registered record type");
            throw DataError("record type not registered: " + detail::readableTypeName(typeid(R)));
        }
        return *t;
    }
    static void read(const nlohmann::json& v, R& out, ReadContext& ctx) {
        detail::readRecord(info(&ctx), &out, v, ctx);
    }
    static nlohmann::ordered_json write(const R& v, const WriteContext& ctx) {
        return detail::writeRecord(info(nullptr), &v, ctx);
    }
    static void copy(const R& from, R& to, const ObjectRemap& remap) {
        detail::copyRecord(info(nullptr), &from, &to, remap);
    }
};

}  // namespace platform
