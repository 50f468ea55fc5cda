#pragma once
// One preset of the plug-in object: a name and a saved state.
#include "IStateChunk.h"

struct IPresetSlot {
    static constexpr int kNameSize = 256;

    bool initialised = false;
    char name[kNameSize] = "empty";
    IStateChunk chunk;
};
