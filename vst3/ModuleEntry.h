#pragma once
// Process-wide record of the VST 3 module.
//
// The module's exports are GetPluginFactory, InitDll and ExitDll (defined in
// ModuleEntry.cpp) and the Linux entry points ModuleEntry and ModuleExit
// (from the VST 3 layer, linked into every bundle by zv_add_vst3_bundle),
// which keep the dlopen handle and call InitDll / ExitDll.

// The module's handle (the dlopen handle on Linux), set by InitDll; null
// before. Read where the editor and its fonts look up the module's resources.
extern void* ModuleInstanceHandle;
