#pragma once
// What a component's registered fields hold when a file leaves them out: the registered file
// default, else the value in a newly made component of the type. Dumps leave such fields out.

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

namespace platform {

class TypeInfo;

class FieldDefaults {
public:
    // The default of the field `name` of the component type `type` (null for a field it has
    // not got). Made once per type for the life of this object.
    [[nodiscard]] const nlohmann::ordered_json& of(const TypeInfo& type, const std::string& name);

private:
    std::unordered_map<const TypeInfo*, std::unordered_map<std::string, nlohmann::ordered_json>>
        byType_;
};

}  // namespace platform
