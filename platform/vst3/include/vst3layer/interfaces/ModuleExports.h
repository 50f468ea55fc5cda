#pragma once
// The C entry points of a VST 3 module on Linux.
//
// A module defines GetPluginFactory, InitDll and ExitDll itself; ModuleEntry and
// ModuleExit come from this layer (linked into every bundle by
// zv_add_vst3_bundle): the first ModuleEntry keeps the dlopen handle and calls
// InitDll, the last ModuleExit calls ExitDll. Only these five symbols leave the
// module.
#include "vst3layer/interfaces/PluginFactory.h"

#define VST3LAYER_EXPORT __attribute__((visibility("default")))

extern "C" {
// Answers the module's factory with one reference for the caller.
VST3LAYER_EXPORT Steinberg::IPluginFactory* GetPluginFactory();
VST3LAYER_EXPORT bool InitDll();
VST3LAYER_EXPORT bool ExitDll();
// sharedLibraryHandle: the handle dlopen gave the host.
VST3LAYER_EXPORT bool ModuleEntry(void* sharedLibraryHandle);
VST3LAYER_EXPORT bool ModuleExit();
}

// Function pointer types a host looks up with dlsym.
using GetFactoryProc = Steinberg::IPluginFactory* (*)();
using ModuleEntryProc = bool (*)(void*);
using ModuleExitProc = bool (*)();
