// ZarvikVeltaro: the saved state.
//
// Record: int32 n (little-endian), then n bytes of compact JSON:
//   {"params":[{"name":"Low Shelf Freq","value":35.0},...],"version":"2.1.2"}
// one element per parameter in index order, "value" the plain value. The
// reader restores parameters by name, so elements may come in any order or be
// missing. A record that is not such JSON is read as the binary parameter
// chunk (int32 count, then that many doubles) from the same position.
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "CritLock.h"
#include "PluginMath.h"
#include "TextHelpers.h"
#include "ZarvikVeltaro.h"

using nlohmann::json;

namespace {

// Applies one element's "value" to a parameter it names. A value that is
// missing, not a number or not finite changes nothing; one outside the range
// is clamped into it.
void ApplyValue(const json& element, IParameter& parameter) {
    const auto value = element.find("value");
    if (value == element.end() || !value->is_number())
        return;
    const double number = value->get<double>();
    if (std::isfinite(number))
        parameter.SetValue(plugin_math::ClampToParameter(number, parameter));
}

// Walks the parsed text and applies every value it names. False when the
// JSON is not of a shape the walk can take (the root, "params" or an element
// of the wrong type); values applied before that point stay applied.
bool RestoreNamedValues(const json& root, IEffectBase& plugin) {
    if (root.is_null())
        return true;
    if (!root.is_object())
        return false;
    const auto list = root.find("params");
    if (list == root.end() || list->is_null())
        return true;
    if (list->is_object())
        return list->empty();
    if (!list->is_array())
        return false;
    for (const json& element : *list) {
        if (element.is_null())
            continue;
        if (!element.is_object())
            return false;
        const auto name = element.find("name");
        if (name == element.end() || !name->is_string())
            continue;
        const std::string& nameText = name->get_ref<const std::string&>();
        for (std::int32_t k = 0; k < plugin.ParameterCount(); ++k)
            if (nameText == plugin.ParameterAt(k)->Name())
                ApplyValue(element, *plugin.ParameterAt(k));
    }
    return true;
}

} // namespace

bool ZarvikVeltaro::SerializeState(IStateChunk& chunk) {
    CritLockGuard guard(&Lock());
    const std::int32_t start = chunk.Length();
    bool written = false;
    try {
        json params = json::array();
        for (std::int32_t i = 0; i < ParameterCount(); ++i) {
            const IParameter* parameter = ParameterAt(i);
            params.push_back({{"name", parameter->Name()}, {"value", parameter->Value()}});
            WriteTrace("ZarvikVeltaro::SerializeState", __LINE__, "%d %s %f", i, parameter->Name(),
                       parameter->Value());
        }
        json root;
        root["version"] = kVersionText;
        root["params"] = std::move(params);
        const std::string text = root.dump(-1, ' ', false, json::error_handler_t::replace);
        if (text.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - 4)) {
            const auto n = static_cast<std::int32_t>(text.size());
            written = chunk.WriteInt32(n) && chunk.WriteBytes(text.data(), n);
        }
    } catch (...) {
        // Out of memory: nothing may cross into the host.
    }
    if (!written) {
        chunk.Resize(start); // no half-written record
        return false;
    }
    return chunk.Length() > 0;
}

std::int32_t ZarvikVeltaro::UnserializeState(const IStateChunk& chunk, std::int32_t position) {
    CritLockGuard guard(&Lock());
    GrowString text;
    const std::int32_t next = chunk.ReadString(text, position);

    bool restored = false;
    try {
        const char* begin = text.Get();
        const json root = json::parse(begin, begin + text.Length(), nullptr, false);
        restored = !root.is_discarded() && RestoreNamedValues(root, *this);
    } catch (...) {
        restored = false; // out of memory while parsing: try the binary form
    }
    if (!restored)
        return UnserializeParams(chunk, position);
    NotifyAllParameters(ChangeSource::StateRestore);
    return next;
}
