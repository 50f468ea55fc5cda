#pragma once
// Creation of the plug-in object, shared by the VST 3 and AAX create functions.
#include "CritLock.h"

class IEffectBase;

// The process-wide lock that serialises plug-in construction (the whole
// constructor, with its editor and the process-wide caches it fills). Created
// on first use, safely when several threads get there at once, and destroyed
// when the module unloads only if it was ever created. Re-entrant.
CritLock& PluginCreationLock();

// Constructs one ZarvikVeltaro under PluginCreationLock and returns it. Null
// when memory runs out or construction fails; nothing is thrown, because the
// callers answer hosts. Any thread. (The VST 3 wrapper's header declares the
// same function for its module's create function.)
IEffectBase* CreatePluginObject();
