#pragma once
// The one class of the VST 3 module: its identifier, the factory and class
// information a host reads, and the create function registered with it.
#include "CoreTypes.h"
#include "ProductDescription.h"
#include "vst3layer/interfaces/PluginFactory.h"

// The class identifier hosts store in their projects: the words 0xF2AEE70D
// 0x00DE4F4E, then the maker code ZvRk and the unique code VLT7, laid out in
// the byte order of Linux hosts (F2 AE E7 0D 00 DE 4F 4E "ZvRkVLT7"), so its
// text form F2AEE70D00DE4F4E5A76526B564C5437 is the one Windows hosts show.
inline constexpr Steinberg::Uid kPluginClassId =
    Steinberg::makeUid(product::kVst3ClassIdWords[0], product::kVst3ClassIdWords[1],
                       static_cast<Steinberg::uint32>(product::kMakerCode),
                       static_cast<Steinberg::uint32>(product::kUniqueCode));

// Vendor "Zarvik", no web or e-mail address, flags kUnicode. Built once per
// process (safe against concurrent first use).
const Steinberg::PFactoryInfo& PluginFactoryInfo();

// kPluginClassId, any number of instances, "Audio Module Class",
// "ZarvikVeltaro", kSimpleModeSupported, "Fx|EQ", no class vendor, version
// "2.1.2", SDK version "VST 3.5.2". Built once per process.
const Steinberg::PClassInfo2& PluginClassInfo();

// The class's create function: one new plug-in object (CreatePluginObject)
// with its creation reference, as its IAudioProcessor; null when none was
// made. The context is ignored. An exception from the plug-in's constructor
// passes to the factory, which answers it with a result code.
Steinberg::FUnknown* CreateVst3Component(void* context);
