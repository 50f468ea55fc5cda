#pragma once
// The entry points of an AAX module on this platform, and what the module
// itself defines for them.
//
// A host dlopens the module, calls ACFStartup with the handle dlopen gave it,
// registers the plug-in with ACFRegisterPlugin (which fills the host's
// collection through the module's GetEffectDescriptions), and calls
// ACFShutdown before dlclose. Only these five symbols leave the module; they
// come from this layer (linked into every bundle by zv_add_aax_bundle).
#include <cstdint>

#include "aaxlayer/AAX.h"
#include "aaxlayer/AAX_Description.h"

#define AAXLAYER_EXPORT __attribute__((visibility("default")))

extern "C" {
// Runs GetEffectDescriptions on the collection and answers its result; only
// AAX_SUCCESS means the collection holds the plug-in's definition. Null:
// AAX_ERROR_NULL_OBJECT.
AAXLAYER_EXPORT AAX_Result ACFRegisterPlugin(AAX_ICollection* collection);
// moduleHandle: the handle dlopen gave the host; handed to DllMain.
AAXLAYER_EXPORT AAX_Result ACFStartup(void* moduleHandle);
AAXLAYER_EXPORT AAX_Result ACFShutdown();
// AAX_SUCCESS: the host unloads the module only after releasing its objects.
AAXLAYER_EXPORT AAX_Result ACFCanUnloadNow();
AAXLAYER_EXPORT AAX_Result ACFGetSDKVersion(std::uint64_t* version);
}

using ACFRegisterPluginProc = AAX_Result (*)(AAX_ICollection*);
using ACFStartupProc = AAX_Result (*)(void*);
using ACFShutdownProc = AAX_Result (*)();
using ACFCanUnloadNowProc = AAX_Result (*)();
using ACFGetSDKVersionProc = AAX_Result (*)(std::uint64_t*);

// Version this layer reports: 2.3.0 in the SDK's packing.
inline constexpr std::uint64_t kAAXLayerSDKVersion = 0x0002030000000000ull;

// Reasons passed to DllMain.
inline constexpr std::uint32_t DLL_PROCESS_DETACH = 0;
inline constexpr std::uint32_t DLL_PROCESS_ATTACH = 1;

// Defined by the module: the description of its effects.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection);
// Defined by the module: called by ACFStartup (attach) and ACFShutdown
// (detach) with the module's handle. Answers 1.
int DllMain(void* instance, std::uint32_t reason, void* reserved);
