/*
 * Host-side parameter change lists whose storage is fixed at construction: HostParameterChanges
 * preallocates maxParameters queues, and each HostParamValueQueue preallocates maxPoints points.
 * addParameterData reuses the queue already holding an ID or claims the next unused one through
 * reset, and a queue keeps its points sorted by sample offset. Once either capacity is reached,
 * further additions fail.
 */
#include "vst3layer/hosting/HostParameterChanges.h"

#include <algorithm>

#include "vst3layer/helpers/FObject.h"

namespace vst3layer {

using Steinberg::kInvalidArgument;
using Steinberg::kNoInterface;
using Steinberg::kResultFalse;
using Steinberg::kResultOk;

HostParamValueQueue::HostParamValueQueue(int32 maxPoints)
    : points_(static_cast<std::size_t>(std::max(maxPoints, 0))) {}

tresult HostParamValueQueue::queryInterface(const Steinberg::TUID queriedIid, void** obj) {
    return Steinberg::answerInterfaces<Steinberg::FUnknown, IParamValueQueue>(queriedIid, this, obj);
}

tresult HostParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value) {
    // Only the first count_ points are valid; the rest is spare capacity.
    if (index < 0 || index >= count_) return kResultFalse;
    sampleOffset = points_[static_cast<std::size_t>(index)].offset;
    value = points_[static_cast<std::size_t>(index)].value;
    return kResultOk;
}

tresult HostParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index) {
    if (sampleOffset < 0) return kInvalidArgument;
    const auto begin = points_.begin();
    const auto end = begin + count_;
    // Points stay sorted by offset. With offsets 0 and 64 stored, adding 32 finds 64, shifts it to
    // index 2 and writes the new point at index 1; adding 64 again only replaces its value.
    const auto at = std::lower_bound(begin, end, sampleOffset,
                                     [](const Point& point, int32 offset) { return point.offset < offset; });
    if (at != end && at->offset == sampleOffset) {
        at->value = value;
        index = static_cast<int32>(at - begin);
        return kResultOk;
    }
    // The capacity check comes after the replace path, so a full queue still accepts new values at
    // offsets it already holds.
    if (count_ == static_cast<int32>(points_.size())) return kResultFalse;
    // end + 1 stays inside points_ because count_ is below its size here.
    std::move_backward(at, end, end + 1);
    *at = Point{sampleOffset, value};
    ++count_;
    index = static_cast<int32>(at - begin);
    return kResultOk;
}

void HostParamValueQueue::reset(ParamID id) {
    id_ = id;
    // Only the count is reset; the preallocated point storage is reused.
    count_ = 0;
}

HostParameterChanges::HostParameterChanges(int32 maxParameters, int32 maxPointsPerParameter) {
    queues_.reserve(static_cast<std::size_t>(std::max(maxParameters, 0)));
    for (int32 i = 0; i < maxParameters; ++i) queues_.push_back(std::make_unique<HostParamValueQueue>(maxPointsPerParameter));
}

tresult HostParameterChanges::queryInterface(const Steinberg::TUID queriedIid, void** obj) {
    return Steinberg::answerInterfaces<Steinberg::FUnknown, IParameterChanges>(queriedIid, this, obj);
}

Steinberg::Vst::IParamValueQueue* HostParameterChanges::getParameterData(int32 index) {
    if (index < 0 || index >= used_) return nullptr;
    return queues_[static_cast<std::size_t>(index)].get();
}

Steinberg::Vst::IParamValueQueue* HostParameterChanges::addParameterData(const ParamID& id, int32& index) {
    // This is a linear search over the used queues, so each ID appears in at most one queue.
    for (int32 i = 0; i < used_; ++i) {
        HostParamValueQueue* queue = queues_[static_cast<std::size_t>(i)].get();
        if (queue->getParameterId() == id) {
            index = i;
            return queue;
        }
    }
    // With no matching ID and every queue in use, nullptr is returned and index is left unchanged.
    if (used_ == static_cast<int32>(queues_.size())) return nullptr;
    index = used_;
    HostParamValueQueue* queue = queues_[static_cast<std::size_t>(used_++)].get();
    queue->reset(id);
    return queue;
}

} // namespace vst3layer
