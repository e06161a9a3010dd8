#include "platform/core/field_codec.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace platform {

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

const TypeInfo* findRecord(std::type_index type) {
    const TypeInfo* t = TypeRegistry::instance().find(type);
    return t != nullptr && !t->isComponent ? t : nullptr;
}

void readRecord(const TypeInfo& info, void* record, const nlohmann::json& value, ReadContext& ctx) {
    if (!value.is_object()) ctx.fail("an object of type " + info.name);
    for (const auto& [key, fieldValue] : value.items()) {
        const FieldInfo* field = info.findField(key);
        ReadContext::Scope scope(ctx, key);
        if (field == nullptr) ctx.fail("a field of " + info.name + " (no field named " + key + ")");
        field->read(record, fieldValue, ctx);
    }
}

nlohmann::json writeRecord(const TypeInfo& info, const void* record, const WriteContext& ctx) {
    nlohmann::json out = nlohmann::json::object();
    info.forEachField([&](const TypeInfo&, const FieldInfo& f) { out[f.name] = f.write(record, ctx); });
    return out;
}

void copyRecord(const TypeInfo& info, const void* from, void* to, const ObjectRemap& remap) {
    info.forEachField([&](const TypeInfo&, const FieldInfo& f) { f.copy(from, to, remap); });
}

Component* pickComponent(Node& node, const std::string& typeName,
                         const std::function<bool(Component*)>& accepts) {
    const TypeInfo* wanted = typeName.empty() ? nullptr : TypeRegistry::instance().find(typeName);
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
        out = Quat{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()}.normalized();
    }
}

nlohmann::json FieldCodec<Quat>::write(const Quat& v, const WriteContext&) {
    const Vec3 e = v.eulerAngles();
    return nlohmann::json::array({e.x, e.y, e.z});
}

void FieldCodec<Color>::read(const nlohmann::json& v, Color& out, ReadContext& ctx) {
    if (v.is_string()) {
        if (Color::fromHex(v.get_ref<const std::string&>().c_str(), out)) return;
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
               std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_number(); })) {
        out = Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
        return;
    }
    ctx.fail("a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
}

nlohmann::json FieldCodec<Color>::write(const Color& v, const WriteContext&) {
    return nlohmann::json::array({v.r, v.g, v.b, v.a});
}

}  // namespace platform
