#pragma once
// Host-side parameter change lists for process calls, allocation-free once built.
#include <memory>
#include <vector>

#include "vst3layer/hosting/HostObject.h"
#include "vst3layer/interfaces/ParameterChanges.h"

namespace vst3layer {

using Steinberg::int32;
using Steinberg::tresult;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

// The points of one parameter, kept ordered by sample offset; a point at an
// offset already present replaces that point's value. Holds at most the
// capacity given at construction: addPoint beyond it answers kResultFalse.
class HostParamValueQueue : public Steinberg::Vst::IParamValueQueue {
public:
    explicit HostParamValueQueue(int32 maxPoints);
    virtual ~HostParamValueQueue() = default;

    tresult queryInterface(const Steinberg::TUID queriedIid, void** obj) override;
    Steinberg::uint32 addRef() override { return references_.add(); }
    Steinberg::uint32 release() override { return references_.remove(); }

    ParamID getParameterId() override { return id_; }
    int32 getPointCount() override { return count_; }
    // kResultFalse (outputs untouched) for an index outside the points.
    tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
    // A negative offset is refused (kInvalidArgument).
    tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

    void reset(ParamID id);

private:
    struct Point {
        int32 offset;
        ParamValue value;
    };
    ParamID id_ = Steinberg::Vst::kNoParamId;
    std::vector<Point> points_;
    int32 count_ = 0;
    HostReferenceCount references_;
};

// One queue per changed parameter, in the order first added. addParameterData
// answers the existing queue of an id, or a free one, or null when all
// maxParameters queues are taken. Neither add call allocates.
class HostParameterChanges : public Steinberg::Vst::IParameterChanges {
public:
    HostParameterChanges(int32 maxParameters, int32 maxPointsPerParameter);
    virtual ~HostParameterChanges() = default;

    tresult queryInterface(const Steinberg::TUID queriedIid, void** obj) override;
    Steinberg::uint32 addRef() override { return references_.add(); }
    Steinberg::uint32 release() override { return references_.remove(); }

    int32 getParameterCount() override { return used_; }
    // Null for an index outside the used queues.
    Steinberg::Vst::IParamValueQueue* getParameterData(int32 index) override;
    Steinberg::Vst::IParamValueQueue* addParameterData(const ParamID& id, int32& index) override;

    // Empties the list for the next block (keeps the memory).
    void clear() { used_ = 0; }

private:
    std::vector<std::unique_ptr<HostParamValueQueue>> queues_;
    int32 used_ = 0;
    HostReferenceCount references_;
};

} // namespace vst3layer
