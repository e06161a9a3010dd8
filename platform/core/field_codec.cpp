/*
 * Turns JSON values into fields and back, and copies registered records field by field. Records
 * are walked through their TypeInfo, each field supplying its own read, write and copy; colours
 * and rotations have their own text forms here. The ReadContext passed along a read carries the
 * file name and the path walked so far, which fail() puts into the DataError it throws. Remaining
 * helpers find types, components and copied objects for the templates in the header.
 */
#include "platform/core/field_codec.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/core/node.h"
#include "platform/core/palette.h"
#include "platform/core/type_registry.h"

namespace platform {

// Keys "items" and "3" give "/items/3"; an empty path, the document's root, gives "/".
std::string ReadContext::jsonPath() const {
    std::string out;
    for (const std::string& p : path) out += "/" + p;
    return out.empty() ? "/" : out;
}

void ReadContext::fail(const std::string& expected) const {
    throw DataError(file + ": at " + jsonPath() + ": expected " + expected);
}

namespace detail {

const EnumInfo* findEnum(std::type_index type) { return TypeRegistry::instance().findEnum(type); }

std::string readableTypeName(const std::type_info& type) {
    if (const TypeInfo* registered = TypeRegistry::instance().find(std::type_index(type)))
        return registered->name;
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it is released with std::free rather than
    // delete.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}

// Component types share the registry with records, so they are turned away here and give null.
const TypeInfo* findRecord(std::type_index type) {
    const TypeInfo* t = TypeRegistry::instance().find(type);
    return t != nullptr && !t->isComponent ? t : nullptr;
}

void applyFileDefaults(const TypeInfo& info,
                       const std::function<void*(const TypeInfo& owner)>& addressOf,
                       const nlohmann::json& fields, ReadContext& ctx) {
    info.forEachField([&](const TypeInfo& owner, const FieldInfo& f) {
        // A field present in the file skips its default, even when its value is null. If `fields`
        // is not an object, every registered default is read.
        if (f.fileDefault && !(fields.is_object() && fields.contains(f.name))) {
            f.read(addressOf(owner), *f.fileDefault, ctx);
        }
    });
}

void readRecord(const TypeInfo& info, void* record, const nlohmann::json& value, ReadContext& ctx) {
    if (!value.is_object()) ctx.fail("an object of type " + info.name);
    // Defaults fill only the fields the file omits, so no field is read twice and a deferred
    // reference gets a single assignment. A field with neither a default nor a value keeps what
    // the record already held.
    applyFileDefaults(
        info, [record](const TypeInfo&) { return record; }, value, ctx);
    for (const auto& [key, fieldValue] : value.items()) {
        const FieldInfo* field = info.findField(key);
        // The scope opens before the null check so that an unknown key appears in the error's path
        // too.
        ReadContext::Scope scope(ctx, key);
        if (field == nullptr) ctx.fail("a field of " + info.name + " (no field named " + key + ")");
        field->read(record, fieldValue, ctx);
    }
}

nlohmann::ordered_json writeRecord(const TypeInfo& info, const void* record,
                                   const WriteContext& ctx) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so a dump lists fields in the order forEachField visits
    // them.
    info.forEachField(
        [&](const TypeInfo&, const FieldInfo& f) { out[f.name] = f.write(record, ctx); });
    return out;
}

void copyRecord(const TypeInfo& info, const void* from, void* to, const ObjectRemap& remap) {
    info.forEachField([&](const TypeInfo&, const FieldInfo& f) { f.copy(from, to, remap); });
}

Component* pickComponent(Node& node, const std::string& typeName,
                         const std::function<bool(Component*)>& accepts) {
    const TypeInfo* wanted = typeName.empty() ? nullptr : TypeRegistry::instance().find(typeName);
    // An unregistered name gives null instead of falling back to an unrestricted search.
    if (!typeName.empty() && wanted == nullptr) return nullptr;
    for (Component* c : node.components()) {
        if (wanted != nullptr && (c->type() == nullptr || !c->type()->isA(*wanted))) continue;
        if (accepts(c)) return c;
    }
    return nullptr;
}

Object* remapObject(const ObjectRemap& remap, Object* original) {
    if (original == nullptr) return nullptr;
    auto it = remap.find(original);
    // An object outside the copied tree has no entry, so the copy goes on referring to the
    // original.
    return it == remap.end() ? original : it->second;
}

Node* asNode(Object* object) { return dynamic_cast<Node*>(object); }

void readVector(const nlohmann::json& value, const char* what, ReadContext& ctx) {
    if (!value.is_array()) ctx.fail(what);
}

}  // namespace detail

void FieldCodec<Quat>::read(const nlohmann::json& v, Quat& out, ReadContext& ctx) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4) ||
        !std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_number(); })) {
        ctx.fail("Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
    }
    if (v.size() == 3) {
        out = Quat::euler(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    } else {
        // Four numbers from a file need not have unit length, which a rotation requires.
        out = Quat{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()}
                  .normalized();
    }
}

nlohmann::ordered_json FieldCodec<Quat>::write(const Quat& v, const WriteContext&) {
    const Vec3 e = v.eulerAngles();
    const auto degrees = [](float angle) {
        // Rounding hides float noise from the conversion to angles: 89.99999 becomes 90.
        const float rounded = std::round(angle * 1e4f) / 1e4f;
        return shortestAsDouble(rounded == 0 ? 0.0f : rounded);  // no "-0"
    };
    return nlohmann::ordered_json::array({degrees(e.x), degrees(e.y), degrees(e.z)});
}

void FieldCodec<Color>::read(const nlohmann::json& v, Color& out, ReadContext& ctx) {
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        // Hex is tried first, then the palette. Text starting with "#" that fails both falls
        // through to the general message at the end, while other text gets the palette's own
        // message.
        if (Color::fromHex(text.c_str(), out)) return;
        if (const std::optional<Color> named = Palette::instance().read(text)) {
            out = *named;
            return;
        }
        if (!text.starts_with('#')) {
            ctx.fail("a colour of the palette (" + std::string(Palette::kFile) +
                     "), as \"ink\" or \"ink 70%\", not \"" + text + "\"");
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
               std::all_of(v.begin(), v.end(),
                           [](const nlohmann::json& e) { return e.is_number(); })) {
        out = Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                    v.size() == 4 ? v[3].get<float>() : 1.0f};
        return;
    }
    ctx.fail("a colour \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b(, a)] or a palette name");
}

nlohmann::ordered_json FieldCodec<Color>::write(const Color& v, const WriteContext&) {
    // A palette name wins over hex, so a colour read by name can be written by name again.
    if (std::optional<std::string> name = Palette::instance().nameOf(v)) return *name;
    const std::array<float, 4> channels = {v.r, v.g, v.b, v.a};
    std::string hex = "#";
    for (const float c : channels) {
        const long step = std::lround(c * 255.0f);
        // Hex is used only if dividing the step by 255 gives back the same float. A channel of 0.5
        // rounds to step 128, and 128/255 is about 0.502, so the whole colour is written as an
        // array instead. Channels outside 0..1, such as 1.5 with step 383, also take that way.
        if (step < 0 || step > 255 || static_cast<float>(step) / 255.0f != c) {
            return nlohmann::ordered_json::array({shortestAsDouble(v.r), shortestAsDouble(v.g),
                                                  shortestAsDouble(v.b), shortestAsDouble(v.a)});
        }
        constexpr const char* kDigits = "0123456789ABCDEF";
        // High digit first: step 200 is 12 * 16 + 8, written "C8".
        hex += kDigits[step / 16];
        hex += kDigits[step % 16];
    }
    // The last pair is alpha, so the opaque "#336699FF" shortens to "#336699"; any other alpha
    // stays.
    if (hex.ends_with("FF")) hex.resize(7);
    return hex;
}

}  // namespace platform
