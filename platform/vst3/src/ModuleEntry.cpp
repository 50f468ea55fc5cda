// The Linux entry points of a bundle. Linked into each module by
// zv_add_vst3_bundle; the module itself defines InitDll and ExitDll.
#include "vst3layer/helpers/ModuleHandle.h"
#include "vst3layer/interfaces/ModuleExports.h"

extern "C" {

VST3LAYER_EXPORT bool ModuleEntry(void* sharedLibraryHandle) {
    return vst3layer::enterModule(sharedLibraryHandle, &InitDll);
}

VST3LAYER_EXPORT bool ModuleExit() { return vst3layer::exitModule(&ExitDll); }

}
