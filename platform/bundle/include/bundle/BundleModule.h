#pragma once
// Plug-in bundles on Linux as every host of this project opens them (VST 3
// and AAX alike): <bundle>/Contents/<machine>-linux/<stem>.so, loaded with
// dlopen.
#include <string>

namespace zvbundle {

// The binary inside a bundle, <machine> as `uname -m` names it. "Name.ext/"
// and "Name.ext" name the same bundle.
std::string BinaryPath(const std::string& bundlePath);

// dlopen of a bundle folder (its binary) or of a .so itself, with local
// symbols. binary receives the file's path; null with the reason in error
// when there is no such file or it does not load.
void* Open(const std::string& path, std::string& binary, std::string& error);

} // namespace zvbundle
