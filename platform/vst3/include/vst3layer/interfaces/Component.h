/*
 * Declares the processing component interface and the bus and routing records it fills. A host
 * counts buses for each media type and direction with getBusCount, asks for each index below that
 * count with getBusInfo, and switches buses with activateBus. Audio and event buses are counted
 * apart, so index 0 of kAudio and index 0 of kEvent are different buses.
 */
#pragma once
// The processing component: buses, activation and state.
#include "vst3layer/interfaces/PluginBase.h"
#include "vst3layer/interfaces/Stream.h"

namespace Steinberg::Vst {

enum MediaTypes : int32 { kAudio = 0, kEvent = 1, kNumMediaTypes = 2 };
enum BusDirections : int32 { kInput = 0, kOutput = 1 };
enum BusTypes : int32 { kMain = 0, kAux = 1 };
enum IoModes : int32 { kSimple = 0, kAdvanced = 1, kOfflineProcessing = 2 };

struct BusInfo {
    // Bits OR-ed into flags below; a bus may carry both, giving flags 0x3.
    enum BusFlags : uint32 { kDefaultActive = 1 << 0, kIsControlVoltage = 1 << 1 };

    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    BusType busType;
    uint32 flags;
};

// channel -1 means all channels of the bus.
struct RoutingInfo {
    MediaType mediaType;
    int32 busIndex;
    int32 channel;
};

class IComponent : public IPluginBase {
public:
    // classId: 16-byte out buffer for the class id of a separate controller.
    virtual tresult getControllerClassId(TUID classId) = 0;
    virtual tresult setIoMode(IoMode mode) = 0;
    virtual int32 getBusCount(MediaType type, BusDirection dir) = 0;
    virtual tresult getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
    // inInfo is filled in by the caller and outInfo is answered for it.
    virtual tresult getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual tresult activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
    virtual tresult setActive(TBool state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;

    // makeUid stores each word most significant byte first, so the first byte of this identifier
    // in memory is 0xE8.
    static constexpr Uid iid = makeUid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);

protected:
    ~IComponent() = default;
};

} // namespace Steinberg::Vst
