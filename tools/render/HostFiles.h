#pragma once
// Files of the project's command-line hosts (render, aax-host): where the
// default plug-in lies, and the state files (outputs: see OutputFiles.h).
#include <cstddef>
#include <string>
#include <vector>

#include "Failure.h"

namespace render {

// <folder of this executable>/../<bundleName>
std::string defaultPluginPath(const std::string& bundleName);

// The largest state file read: 1 MiB, the most the equaliser's VST 3 and AAX
// wrappers accept as a state (they refuse anything longer), and hundreds of
// times its own state. Reading stops there, so a device that never ends
// (/dev/zero) costs no more than this.
inline constexpr std::size_t kMaxStateFileBytes = std::size_t{1} << 20;

// The whole file. Throws Failure(kExitFile) when it cannot be read, is a
// folder, or holds more than kMaxStateFileBytes.
std::vector<unsigned char> readStateFile(const std::string& path);
// Writes bytes to an open descriptor (an output's temporary). Throws
// Failure(kExitFile), naming shownName, when they cannot be written.
void writeStateFile(int descriptor, const std::string& shownName, const std::vector<unsigned char>& bytes);

} // namespace render
