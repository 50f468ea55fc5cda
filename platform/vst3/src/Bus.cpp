/*
 * Buses keep a UTF-16 name, a type and flags, and fill a BusInfo from them. AudioBus and EventBus
 * first set channelCount and then let Bus::getInfo write the shared fields. BusList owns its buses
 * and answers nullptr or false for any index outside 0 to size()-1.
 */
#include "vst3layer/helpers/Bus.h"

#include "vst3layer/helpers/String16.h"

namespace Steinberg::Vst {

Bus::Bus(const TChar* name, BusType busType, int32 flags) : busType_(busType), flags_(flags) { setName(name); }

void Bus::setName(const TChar* name) {
    // A null name selects the empty literal as the source.
    name_.assign(name != nullptr ? name : u"", vst3layer::length16(name));
}

bool Bus::getInfo(BusInfo& info) const {
    vst3layer::copyUtf16(name_.c_str(), info.name, 128);
    info.busType = busType_;
    info.flags = static_cast<uint32>(flags_);
    return true;
}

AudioBus::AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arrangement)
    : Bus(name, busType, flags), arrangement_(arrangement) {}

bool AudioBus::getInfo(BusInfo& info) const {
    // The channel count is derived from the speaker arrangement rather than stored.
    info.channelCount = SpeakerArr::getChannelCount(arrangement_);
    return Bus::getInfo(info);
}

EventBus::EventBus(const TChar* name, BusType busType, int32 flags, int32 channelCount)
    : Bus(name, busType, flags), channelCount_(channelCount) {}

bool EventBus::getInfo(BusInfo& info) const {
    info.channelCount = channelCount_;
    return Bus::getInfo(info);
}

Bus* BusList::append(std::unique_ptr<Bus> bus) {
    if (bus == nullptr) return nullptr;
    buses_.push_back(std::move(bus));
    // The returned pointer survives later appends, because only the unique_ptr moves when the
    // vector grows; it dangles once that bus is erased.
    return buses_.back().get();
}

Bus* BusList::at(int32 index) const {
    if (index < 0 || index >= size()) return nullptr;
    return buses_[static_cast<std::size_t>(index)].get();
}

bool BusList::erase(int32 index) {
    if (index < 0 || index >= size()) return false;
    buses_.erase(buses_.begin() + index);
    return true;
}

} // namespace Steinberg::Vst
