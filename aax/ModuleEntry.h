#pragma once
// The AAX module's entry: DllMain keeps the module handle; GetEffectDescriptions
// describes the effect when the host registers the plug-in; the two creation
// procedures make the effect-parameters object and the editor glue.
//
// The module's exports are the ACF entry points (from the AAX layer, linked
// into the bundle by zv_add_aax_bundle), which call GetEffectDescriptions and
// DllMain.
#include <cstdint>

#include "aaxlayer/AAX_Description.h"

// The module's handle (the dlopen handle on this platform), set by DllMain;
// null before. Read where the editor and its fonts look up the resources.
extern void* ModuleInstanceHandle;

// Stores instance in ModuleInstanceHandle whatever the reason; at
// DLL_PROCESS_DETACH also closes every font handed to cairo. Answers 1.
int DllMain(void* instance, std::uint32_t reason, void* reserved);

// Creation procedure 0: a new plug-in object's effect-parameters part, or
// null when none could be built. Any thread.
AAX_IEffectParameters* CreateAaxEffectParameters();
// Creation procedure 1: a new editor glue object, or null.
AAX_IEffectGUI* CreateAaxEffectGUI();
