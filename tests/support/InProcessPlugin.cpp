/*
 * Wraps a plug-in object made in this process in a HostedPlugin, and starts processing it with the
 * call order a host uses.
 */
#include "InProcessPlugin.h"

#include "vst3layer/helpers/InterfacePtr.h"
#include "vst3layer/interfaces/AudioProcessor.h"
#include "vst3layer/interfaces/Speakers.h"

namespace testsupport {

using namespace Steinberg;
using namespace Steinberg::Vst;

std::unique_ptr<vst3layer::HostedPlugin> AdoptCreated(IComponent* created) {
    if (created == nullptr)
        return nullptr;
    // creation releases the created reference when the function returns, which is after the
    // HostedPlugin has taken its own references.
    auto creation = vst3layer::InterfacePtr<IComponent>::adopt(created);
    // The holder's own references keep the object once the creation's goes.
    return std::make_unique<vst3layer::HostedPlugin>(creation.get());
}

bool StartProcessing(vst3layer::HostedPlugin& plugin, double rate, int32 maxBlock, int32 sampleSize,
                     int32 channels) {
    SpeakerArrangement in = channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
    SpeakerArrangement out = in;
    if (plugin.Processor()->setBusArrangements(&in, 1, &out, 1) != kResultOk)
        return false;
    ProcessSetup setup{kRealtime, sampleSize, maxBlock, rate};
    if (plugin.Processor()->setupProcessing(setup) != kResultOk)
        return false;
    const bool active = plugin.SetActive(true) == kResultOk;
    // The result of setProcessing is ignored; only activation decides the return value.
    plugin.SetProcessing(true);
    return active;
}

} // namespace testsupport
