#pragma once
// Helpers for the plug-in class's unit tests: an instance owned the way a host
// owns it (released, not deleted), and parameter changes as the wrappers make
// them (value stored first, then announced).
#include <cmath>
#include <memory>

#include "IStateChunk.h"
#include "ZarvikVeltaro.h"

namespace plugintest {

struct Release {
    void operator()(ZarvikVeltaro* plugin) const { plugin->release(); }
};
using PluginPtr = std::unique_ptr<ZarvikVeltaro, Release>;

inline PluginPtr MakePlugin() { return PluginPtr(new ZarvikVeltaro()); }

inline IParameter& Param(ZarvikVeltaro& plugin, ParameterIndex index) { return *plugin.ParameterAt(Index(index)); }

inline double Value(ZarvikVeltaro& plugin, ParameterIndex index) { return Param(plugin, index).Value(); }

// Stores a plain value and announces it, as a wrapper or the editor does.
inline void Change(ZarvikVeltaro& plugin, ParameterIndex index, double plain,
                   ChangeSource source = ChangeSource::Host) {
    Param(plugin, index).SetValue(plain);
    plugin.ParameterChanged(Index(index), source);
}

inline double DbOf(double gain) { return 20.0 * std::log10(gain); }

// The JSON text of a state record written at position 0.
inline std::string StateText(const IStateChunk& chunk) {
    std::int32_t n = 0;
    chunk.ReadInt32(n, 0);
    return std::string(reinterpret_cast<const char*>(chunk.Bytes()) + 4, static_cast<std::size_t>(n));
}

// A state record holding text.
inline void WriteRecord(IStateChunk& chunk, const std::string& text) {
    chunk.WriteInt32(static_cast<std::int32_t>(text.size()));
    chunk.WriteBytes(text.data(), static_cast<std::int32_t>(text.size()));
}

} // namespace plugintest
