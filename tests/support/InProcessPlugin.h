#pragma once
// A plug-in object made in this process (by the module's create function,
// not through a factory) held the way a host holds it, and a plain host's
// start of processing. Shared by the in-process test hosts and the fuzz
// harnesses, so it reports nothing itself: no test framework here.
#include <memory>

#include "vst3layer/hosting/HostedPlugin.h"
#include "vst3layer/interfaces/Component.h"

namespace testsupport {

// Takes over the creation's own reference of created: the result holds the
// object through its interfaces (see vst3layer::HostedPlugin), and the object
// goes when the result does. Null when created is null.
std::unique_ptr<vst3layer::HostedPlugin> AdoptCreated(Steinberg::Vst::IComponent* created);

// setBusArrangements (one mono or stereo bus in and out, by channels),
// setupProcessing (real time), setActive(true), setProcessing(true). False
// when one of the first three is refused, which ends the sequence there;
// setProcessing's answer is not checked (many plug-ins do not implement it).
bool StartProcessing(vst3layer::HostedPlugin& plugin, double rate, Steinberg::int32 maxBlock,
                     Steinberg::int32 sampleSize, Steinberg::int32 channels);

} // namespace testsupport
