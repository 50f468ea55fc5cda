// ZarvikVeltaro: the saved state.
//
// Record: int32 n (little-endian), then n bytes of compact JSON:
//   {"params":[{"name":"Low Shelf Freq","value":35.0},...],"version":"2.1.2"}
// one element per parameter in index order, "value" the plain value. The
// reader restores parameters by name, so elements may come in any order or be
// missing. A record that is not JSON at all is read as the binary parameter
// chunk (int32 count, then that many doubles) from the same position. A
// record that cannot be read whole changes nothing.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CritLock.h"
#include "PluginMath.h"
#include "TextHelpers.h"
#include "ZarvikVeltaro.h"

using nlohmann::json;

namespace {

// One element's "value" for a parameter it names. A value that is missing,
// not a number or not finite changes nothing; one outside the range is
// clamped into it.
void StageValue(const json& element, const IParameter& parameter, double& staged) {
    const auto value = element.find("value");
    if (value == element.end() || !value->is_number())
        return;
    const double number = value->get<double>();
    if (std::isfinite(number))
        staged = plugin_math::ClampToParameter(number, parameter);
}

// Walks the parsed text into staged (one value per parameter, the current
// ones to start with). False when the JSON is not of a shape the walk can
// take (the root, "params" or an element of the wrong type).
bool StageNamedValues(const json& root, const IEffectBase& plugin, std::vector<double>& staged) {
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
                StageValue(element, *plugin.ParameterAt(k), staged[static_cast<std::size_t>(k)]);
    }
    return true;
}

// Whether the record at position is meant as JSON text: a positive length
// word followed by text that starts (after blanks) with an object or array.
// Such a record that cannot be read is refused; it is never read as a
// parameter chunk, whose doubles it would fill with text.
bool LooksLikeJsonRecord(const IStateChunk& chunk, std::int32_t position) {
    std::int32_t n = 0;
    if (chunk.ReadInt32(n, position) < 0 || n <= 0)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(chunk.Bytes());
    for (std::int64_t i = static_cast<std::int64_t>(position) + 4; i < chunk.Length(); ++i) {
        const unsigned char c = bytes[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        return c == '{' || c == '[';
    }
    return false;
}

// Whether a parameter chunk at position holds its count and every value it
// will be read for (the smaller of its count and the parameter count).
bool ParameterChunkComplete(const IStateChunk& chunk, std::int32_t position, std::int32_t parameterCount) {
    std::int32_t count = 0;
    if (chunk.ReadInt32(count, position) < 0)
        return false;
    const std::int64_t values = std::clamp(count, 0, parameterCount);
    return static_cast<std::int64_t>(position) + 4 + 8 * values <= chunk.Length();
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

// All or nothing: every value is read and checked before the first one is
// applied; a state that cannot be read whole changes nothing (no value, no
// announcement) and gives -1.
std::int32_t ZarvikVeltaro::UnserializeState(const IStateChunk& chunk, std::int32_t position) {
    CritLockGuard guard(&Lock());
    GrowString text;
    const std::int32_t next = chunk.ReadString(text, position);

    std::vector<double> staged;
    bool restored = false;
    try {
        for (std::int32_t i = 0; i < ParameterCount(); ++i)
            staged.push_back(ParameterAt(i)->Value());
        const char* begin = text.Get();
        const json root = json::parse(begin, begin + text.Length(), nullptr, false);
        restored = !root.is_discarded() && StageNamedValues(root, *this, staged);
    } catch (...) {
        restored = false; // out of memory while parsing: try the binary form
    }
    if (!restored) {
        if (LooksLikeJsonRecord(chunk, position) || !ParameterChunkComplete(chunk, position, ParameterCount()))
            return -1;
        return UnserializeParams(chunk, position);
    }
    for (std::int32_t i = 0; i < ParameterCount(); ++i)
        ParameterAt(i)->SetValue(staged[static_cast<std::size_t>(i)]);
    NotifyAllParameters(ChangeSource::StateRestore);
    return next;
}
