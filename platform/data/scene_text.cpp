/*
 * Lays out a JSON document as text. write() renders a value on one line with oneLine() and keeps
 * that line if it fits; otherwise it opens the brackets and calls itself for each member with a
 * deeper indent. Numbers and strings both go through scalarText().
 */
#include "platform/data/scene_text.h"

#include <cmath>

namespace platform {
namespace {

constexpr std::size_t kWidth = 120;

// Whole numbers read as floats print without the ".0" the library adds.
std::string scalarText(const nlohmann::ordered_json& v) {
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 3.0 prints as 3 and 2.5 is left to dump(). The bound keeps the cast within long long and
        // in the range where a double holds whole numbers exactly.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 1e15) {
            return std::to_string(static_cast<long long>(d));
        }
    }
    return v.dump();
}

std::string oneLine(const nlohmann::ordered_json& v) {
    if (!v.is_structured()) return scalarText(v);
    std::string out = v.is_object() ? "{" : "[";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        // Dumping the key as a JSON string adds its quotes and escapes.
        if (v.is_object()) out += nlohmann::ordered_json(it.key()).dump() + ": ";
        out += oneLine(*it);
    }
    return out + (v.is_object() ? "}" : "]");
}

// `lead` is what precedes the value on its first line (indent and key); a comma may follow.
void write(std::string& out, const nlohmann::ordered_json& v, std::size_t indent, std::size_t lead,
           bool breakAlways) {
    std::string line = oneLine(v);
    // The 1 leaves room for a comma: after a lead of 20, a line of 99 characters fits (20 + 99 + 1
    // = 120) and one of 100 is broken up. Scalars and empty containers stay whole at any length.
    if (!v.is_structured() || v.empty() || (!breakAlways && lead + line.size() + 1 <= kWidth)) {
        out += line;
        return;
    }
    out += v.is_object() ? "{\n" : "[\n";
    std::size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        out.append(indent + 2, ' ');
        std::size_t itemLead = indent + 2;
        if (v.is_object()) {
            const std::string key = nlohmann::ordered_json(it.key()).dump() + ": ";
            out += key;
            itemLead += key.size();
        }
        write(out, *it, indent + 2, itemLead, false);
        if (i + 1 < v.size()) out += ',';
        out += '\n';
    }
    out.append(indent, ' ');
    out += v.is_object() ? '}' : ']';
}

}  // namespace

std::string writeSceneText(const nlohmann::ordered_json& document) {
    std::string out;
    write(out, document, 0, 0, true);
    return out + "\n";
}

}  // namespace platform
