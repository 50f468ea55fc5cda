// Binary-interface checks: identifier bytes in the Linux order, and the vtable
// slot of every method, called the way a host compiled against the original
// headers calls it (slot n of the interface's vtable, `this` first).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vst3layer/interfaces/AudioProcessor.h"
#include "vst3layer/interfaces/Component.h"
#include "vst3layer/interfaces/ContextMenu.h"
#include "vst3layer/interfaces/EditController.h"
#include "vst3layer/interfaces/HostApplication.h"
#include "vst3layer/interfaces/LinuxRunLoop.h"
#include "vst3layer/interfaces/Messages.h"
#include "vst3layer/interfaces/MidiMapping.h"
#include "vst3layer/interfaces/PluginFactory.h"
#include "vst3layer/interfaces/PlugView.h"
#include "vst3layer/interfaces/Units.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// One identifier to check: its name for failure messages, the 16 bytes the interface declares, and
// the four 32-bit words those bytes must spell.
struct IidCase {
    const char* name;
    const char8* iid;
    uint32 words[4];
};

// Splits each word into bytes, most significant first: 0x22888DDB becomes 22 88 8D DB, and four
// words give 16 bytes.
std::vector<unsigned char> bigEndianBytes(const uint32 (&words)[4]) {
    std::vector<unsigned char> bytes;
    for (uint32 word : words) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(word >> shift));
    }
    return bytes;
}

TEST(Vst3Abi, InterfaceIdsAreTheWordsMostSignificantByteFirst) {
    // Covers plug-in side, host side and Linux run-loop interfaces; an identifier with a single
    // wrong byte would not match what the other side asks for.
    const IidCase cases[] = {
        {"FUnknown", FUnknown::iid, {0x00000000, 0x00000000, 0xC0000000, 0x00000046}},
        {"IPluginBase", IPluginBase::iid, {0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625}},
        {"IPluginFactory", IPluginFactory::iid, {0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F}},
        {"IPluginFactory2", IPluginFactory2::iid, {0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB}},
        {"IPluginFactory3", IPluginFactory3::iid, {0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931}},
        {"IComponent", IComponent::iid, {0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802}},
        {"IAudioProcessor", IAudioProcessor::iid, {0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D}},
        {"IEditController", IEditController::iid, {0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E}},
        {"IEditController2", IEditController2::iid, {0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038}},
        {"IConnectionPoint", IConnectionPoint::iid, {0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1}},
        {"IUnitInfo", IUnitInfo::iid, {0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1}},
        {"IMidiMapping", IMidiMapping::iid, {0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5}},
        {"IComponentHandler", IComponentHandler::iid, {0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6}},
        {"IComponentHandler2", IComponentHandler2::iid, {0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC}},
        {"IComponentHandler3", IComponentHandler3::iid, {0x69F11617, 0xD26B400D, 0xA4B6B964, 0x7B6EBBAB}},
        {"IContextMenu", IContextMenu::iid, {0x2E93C863, 0x0C9C4588, 0x97DBECF5, 0xAD17817D}},
        {"IContextMenuTarget", IContextMenuTarget::iid, {0x3CDF2E75, 0x85D34144, 0xBF86D36B, 0xD7C4894D}},
        {"IHostApplication", IHostApplication::iid, {0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5}},
        {"IBStream", IBStream::iid, {0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B}},
        {"IParameterChanges", IParameterChanges::iid, {0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D}},
        {"IParamValueQueue", IParamValueQueue::iid, {0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA}},
        {"IEventList", IEventList::iid, {0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44}},
        {"IPlugView", IPlugView::iid, {0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29}},
        {"IPlugFrame", IPlugFrame::iid, {0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3}},
        {"IAttributeList", IAttributeList::iid, {0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4}},
        {"IMessage", IMessage::iid, {0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613}},
        {"IProcessContextRequirements", IProcessContextRequirements::iid,
         {0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0}},
        {"Linux::IEventHandler", Linux::IEventHandler::iid, {0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983}},
        {"Linux::ITimerHandler", Linux::ITimerHandler::iid, {0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9}},
        {"Linux::IRunLoop", Linux::IRunLoop::iid, {0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389}},
    };
    for (const auto& c : cases) {
        // Each identifier converts to a pointer to its 16 bytes, which are compared in order with
        // the expected bytes.
        const std::vector<unsigned char> actual(c.iid, c.iid + 16);
        EXPECT_EQ(actual, bigEndianBytes(c.words)) << c.name;
    }
}

TEST(Vst3Abi, AudioProcessorIdHasTheDocumentedLinuxBytes) {
    // Written out byte by byte rather than built from words, so this check does not depend on
    // bigEndianBytes.
    const unsigned char expected[16] = {0x42, 0x04, 0x3F, 0x99, 0xB7, 0xDA, 0x45, 0x3C,
                                        0xA5, 0x69, 0xE7, 0x9D, 0x9A, 0xAE, 0xC3, 0x3D};
    EXPECT_TRUE(iidEqual(IAudioProcessor::iid, expected));
    // uidToString gives two upper-case hex digits per byte, in byte order and with no separators:
    // 32 characters.
    EXPECT_EQ(uidToString(IAudioProcessor::iid), "42043F99B7DA453CA569E79D9AAEC33D");
}

TEST(Vst3Abi, IidEqualComparesAllSixteenBytesAndRejectsNull) {
    // A copy differing only in the lowest bit of the last byte, so equality must look at all 16
    // bytes.
    Uid changedLast = IComponent::iid;
    changedLast.bytes[15] ^= 1;
    // uidFromBytes rebuilds a Uid from raw bytes, which must compare equal to the identifier they
    // came from.
    EXPECT_TRUE(iidEqual(IComponent::iid, uidFromBytes(IComponent::iid.data())));
    EXPECT_FALSE(iidEqual(IComponent::iid, changedLast));
    // A null operand compares unequal instead of being read.
    EXPECT_FALSE(iidEqual(nullptr, IComponent::iid));
}

TEST(Vst3Abi, ResultCodesAreTheLinuxValues) {
    // kResultOk and kResultTrue are both 0 and kResultFalse is 1, so a method answering
    // kResultTrue cannot be told apart from one answering kResultOk.
    EXPECT_EQ(kNoInterface, -1);
    EXPECT_EQ(kResultOk, 0);
    EXPECT_EQ(kResultTrue, 0);
    EXPECT_EQ(kResultFalse, 1);
    EXPECT_EQ(kInvalidArgument, 2);
    EXPECT_EQ(kNotImplemented, 3);
    EXPECT_EQ(kInternalError, 4);
    EXPECT_EQ(kNotInitialized, 5);
    EXPECT_EQ(kOutOfMemory, 6);
}

// Calls slot n of the vtable of the interface sub-object `iface` with no
// arguments. The probes below ignore their arguments and answer their own
// slot number, so only the return register matters.
template <class Result = int32>
Result callSlot(void* iface, int slot) {
    using Function = Result (*)(void*);
    // Reads the vtable pointer stored at the start of the sub-object, where the Itanium C++ ABI
    // used on Linux places it; passing `iface` itself matters for secondary bases, whose entries
    // expect that sub-object's address as `this`.
    void** vtable = *static_cast<void***>(iface);
    // Result must match the probe's real return type: a double comes back in a floating-point
    // register, so reading it as int32 would give an unrelated value.
    return reinterpret_cast<Function>(vtable[slot])(iface);
}

// FUnknown's three methods answer their slots 0, 1 and 2; every probe below starts with them.
#define PROBE_FUNKNOWN                                                         \
    tresult queryInterface(const TUID, void**) override { return 0; }          \
    uint32 addRef() override { return 1; }                                     \
    uint32 release() override { return 2; }
// IPluginBase adds initialize and terminate at slots 3 and 4, so the methods of interfaces built
// on it start at 5.
#define PROBE_PLUGINBASE                                                       \
    PROBE_FUNKNOWN                                                             \
    tresult initialize(FUnknown*) override { return 3; }                       \
    tresult terminate() override { return 4; }

// Answers run on from IPluginBase's 3 and 4 up to 13, one per slot in declaration order.
struct ComponentProbe : IComponent {
    PROBE_PLUGINBASE
    tresult getControllerClassId(TUID) override { return 5; }
    tresult setIoMode(IoMode) override { return 6; }
    int32 getBusCount(MediaType, BusDirection) override { return 7; }
    tresult getBusInfo(MediaType, BusDirection, int32, BusInfo&) override { return 8; }
    tresult getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return 9; }
    tresult activateBus(MediaType, BusDirection, int32, TBool) override { return 10; }
    tresult setActive(TBool) override { return 11; }
    tresult setState(IBStream*) override { return 12; }
    tresult getState(IBStream*) override { return 13; }
    // Declared after the overrides; a virtual destructor new to this class is placed after the
    // inherited entries, so it cannot shift the slots checked.
    virtual ~ComponentProbe() = default;
};

// Built straight on FUnknown, so its own methods start at slot 3.
struct AudioProcessorProbe : IAudioProcessor {
    PROBE_FUNKNOWN
    tresult setBusArrangements(SpeakerArrangement*, int32, SpeakerArrangement*, int32) override { return 3; }
    tresult getBusArrangement(BusDirection, int32, SpeakerArrangement&) override { return 4; }
    tresult canProcessSampleSize(int32) override { return 5; }
    uint32 getLatencySamples() override { return 6; }
    tresult setupProcessing(ProcessSetup&) override { return 7; }
    tresult setProcessing(TBool) override { return 8; }
    tresult process(ProcessData&) override { return 9; }
    uint32 getTailSamples() override { return 10; }
    virtual ~AudioProcessorProbe() = default;
};

// Slots 5 to 17, three of them returning doubles and the last returning a pointer.
struct EditControllerProbe : IEditController {
    PROBE_PLUGINBASE
    tresult setComponentState(IBStream*) override { return 5; }
    tresult setState(IBStream*) override { return 6; }
    tresult getState(IBStream*) override { return 7; }
    int32 getParameterCount() override { return 8; }
    tresult getParameterInfo(int32, ParameterInfo&) override { return 9; }
    tresult getParamStringByValue(ParamID, ParamValue, String128) override { return 10; }
    tresult getParamValueByString(ParamID, TChar*, ParamValue&) override { return 11; }
    // The three conversion methods return doubles, read back as doubles in slots 12 to 14.
    ParamValue normalizedParamToPlain(ParamID, ParamValue) override { return 12.; }
    ParamValue plainParamToNormalized(ParamID, ParamValue) override { return 13.; }
    ParamValue getParamNormalized(ParamID) override { return 14.; }
    tresult setParamNormalized(ParamID, ParamValue) override { return 15; }
    tresult setComponentHandler(IComponentHandler*) override { return 16; }
    // The pointer only carries the number 17 and is never dereferenced.
    IPlugView* createView(FIDString) override { return reinterpret_cast<IPlugView*>(std::uintptr_t{17}); }
    virtual ~EditControllerProbe() = default;
};

// Twelve methods straight after FUnknown, slots 3 to 14.
struct UnitInfoProbe : IUnitInfo {
    PROBE_FUNKNOWN
    int32 getUnitCount() override { return 3; }
    tresult getUnitInfo(int32, UnitInfo&) override { return 4; }
    int32 getProgramListCount() override { return 5; }
    tresult getProgramListInfo(int32, ProgramListInfo&) override { return 6; }
    tresult getProgramName(ProgramListID, int32, String128) override { return 7; }
    tresult getProgramInfo(ProgramListID, int32, CString, String128) override { return 8; }
    tresult hasProgramPitchNames(ProgramListID, int32) override { return 9; }
    tresult getProgramPitchName(ProgramListID, int32, int16, String128) override { return 10; }
    UnitID getSelectedUnit() override { return 11; }
    tresult selectUnit(UnitID) override { return 12; }
    tresult getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&) override { return 13; }
    tresult setUnitProgramData(int32, int32, IBStream*) override { return 14; }
    virtual ~UnitInfoProbe() = default;
};

// Slots 3 to 14 in declaration order.
struct PlugViewProbe : IPlugView {
    PROBE_FUNKNOWN
    tresult isPlatformTypeSupported(FIDString) override { return 3; }
    tresult attached(void*, FIDString) override { return 4; }
    tresult removed() override { return 5; }
    tresult onWheel(float) override { return 6; }
    tresult onKeyDown(char16, int16, int16) override { return 7; }
    tresult onKeyUp(char16, int16, int16) override { return 8; }
    tresult getSize(ViewRect*) override { return 9; }
    tresult onSize(ViewRect*) override { return 10; }
    tresult onFocus(TBool) override { return 11; }
    tresult setFrame(IPlugFrame*) override { return 12; }
    tresult canResize() override { return 13; }
    tresult checkSizeConstraint(ViewRect*) override { return 14; }
    virtual ~PlugViewProbe() = default;
};

// Overrides methods of the earlier factory interfaces as well, so one vtable must hold all of them
// in order: the first four at 3 to 6, getClassInfo2 at 7, then getClassInfoUnicode and
// setHostContext at 8 and 9.
struct FactoryProbe : IPluginFactory3 {
    PROBE_FUNKNOWN
    tresult getFactoryInfo(PFactoryInfo*) override { return 3; }
    int32 countClasses() override { return 4; }
    tresult getClassInfo(int32, PClassInfo*) override { return 5; }
    tresult createInstance(FIDString, FIDString, void**) override { return 6; }
    tresult getClassInfo2(int32, PClassInfo2*) override { return 7; }
    tresult getClassInfoUnicode(int32, PClassInfoW*) override { return 8; }
    tresult setHostContext(FUnknown*) override { return 9; }
    virtual ~FactoryProbe() = default;
};

// The stream's four methods take slots 3 to 6.
struct StreamProbe : IBStream {
    PROBE_FUNKNOWN
    tresult read(void*, int32, int32*) override { return 3; }
    tresult write(void*, int32, int32*) override { return 4; }
    tresult seek(int64, int32, int64*) override { return 5; }
    tresult tell(int64*) override { return 6; }
    virtual ~StreamProbe() = default;
};

// Two bases, two vtables: IComponentHandler2's methods answer 13 to 16, so a call through the
// wrong vtable gives an answer from the other range. Both vtables reach the same FUnknown
// overrides at slots 0 to 2.
struct HandlerProbe : IComponentHandler, IComponentHandler2 {
    PROBE_FUNKNOWN
    tresult beginEdit(ParamID) override { return 3; }
    tresult performEdit(ParamID, ParamValue) override { return 4; }
    tresult endEdit(ParamID) override { return 5; }
    tresult restartComponent(int32) override { return 6; }
    tresult setDirty(TBool) override { return 13; }
    tresult requestOpenEditor(FIDString) override { return 14; }
    tresult startGroupEdit() override { return 15; }
    tresult finishGroupEdit() override { return 16; }
    virtual ~HandlerProbe() = default;
};

// IContextMenuTarget's one method answers 13, apart from IContextMenu's 3 to 7.
struct ContextMenuProbe : IContextMenu, IContextMenuTarget {
    PROBE_FUNKNOWN
    int32 getItemCount() override { return 3; }
    tresult getItem(int32, Item&, IContextMenuTarget**) override { return 4; }
    tresult addItem(const Item&, IContextMenuTarget*) override { return 5; }
    tresult removeItem(const Item&, IContextMenuTarget*) override { return 6; }
    tresult popup(UCoord, UCoord) override { return 7; }
    tresult executeMenuItem(int32) override { return 13; }
    virtual ~ContextMenuProbe() = default;
};

// IParameterChanges answers 3 to 5, two of them as pointers, and IParamValueQueue answers 13 to
// 16.
struct QueueProbe : IParameterChanges, IParamValueQueue {
    PROBE_FUNKNOWN
    int32 getParameterCount() override { return 3; }
    // The pointers encode only the slot number and are checked as integers.
    IParamValueQueue* getParameterData(int32) override { return reinterpret_cast<IParamValueQueue*>(std::uintptr_t{4}); }
    IParamValueQueue* addParameterData(const ParamID&, int32&) override {
        return reinterpret_cast<IParamValueQueue*>(std::uintptr_t{5});
    }
    ParamID getParameterId() override { return 13; }
    int32 getPointCount() override { return 14; }
    tresult getPoint(int32, int32&, ParamValue&) override { return 15; }
    tresult addPoint(int32, ParamValue, int32&) override { return 16; }
    virtual ~QueueProbe() = default;
};

// Seven bases with answers in separate decades, from 3 up to 63, so each sub-object's vtable can
// be told from the others; all share the FUnknown overrides.
struct SmallInterfacesProbe : IEditController2, IMidiMapping, IHostApplication, IPlugFrame, IConnectionPoint,
                              IProcessContextRequirements, IEventList {
    PROBE_FUNKNOWN
    tresult setKnobMode(KnobMode) override { return 3; }
    tresult openHelp(TBool) override { return 4; }
    tresult openAboutBox(TBool) override { return 5; }
    tresult getMidiControllerAssignment(int32, int16, CtrlNumber, ParamID&) override { return 13; }
    tresult getName(String128) override { return 23; }
    // IHostApplication's createInstance, which differs in its parameters from the factory method
    // of the same name.
    tresult createInstance(TUID, TUID, void**) override { return 24; }
    tresult resizeView(IPlugView*, ViewRect*) override { return 33; }
    tresult connect(IConnectionPoint*) override { return 43; }
    tresult disconnect(IConnectionPoint*) override { return 44; }
    tresult notify(IMessage*) override { return 45; }
    uint32 getProcessContextRequirements() override { return 53; }
    int32 getEventCount() override { return 63; }
    tresult getEvent(int32, Event&) override { return 64; }
    tresult addEvent(Event&) override { return 65; }
    virtual ~SmallInterfacesProbe() = default;
};

// IAttributeList answers 3 to 10 and IRunLoop 13 to 16.
struct MessagingProbe : IAttributeList, Linux::IRunLoop {
    PROBE_FUNKNOWN
    tresult setInt(AttrID, int64) override { return 3; }
    tresult getInt(AttrID, int64&) override { return 4; }
    tresult setFloat(AttrID, double) override { return 5; }
    tresult getFloat(AttrID, double&) override { return 6; }
    tresult setString(AttrID, const TChar*) override { return 7; }
    tresult getString(AttrID, TChar*, uint32) override { return 8; }
    tresult setBinary(AttrID, const void*, uint32) override { return 9; }
    tresult getBinary(AttrID, const void*&, uint32&) override { return 10; }
    tresult registerEventHandler(Linux::IEventHandler*, Linux::FileDescriptor) override { return 13; }
    tresult unregisterEventHandler(Linux::IEventHandler*) override { return 14; }
    tresult registerTimer(Linux::ITimerHandler*, Linux::TimerInterval) override { return 15; }
    tresult unregisterTimer(Linux::ITimerHandler*) override { return 16; }
    virtual ~MessagingProbe() = default;
};

// Expects slot s of iface to answer first + (s - firstSlot) for every slot in range.
template <class Result = int32>
void expectSlots(void* iface, int firstSlot, int lastSlot, int firstAnswer, const char* name) {
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        EXPECT_EQ(callSlot<Result>(iface, slot), static_cast<Result>(firstAnswer + slot - firstSlot))
            << name << " slot " << slot;
    }
}

TEST(Vst3Abi, FUnknownMethodsTakeSlotsZeroToTwo) {
    // Checked through the IComponent sub-object; slots 0 to 2 must be queryInterface, addRef and
    // release.
    ComponentProbe probe;
    IComponent* iface = &probe;
    expectSlots(iface, 0, 2, 0, "FUnknown");
}

TEST(Vst3Abi, ComponentAudioProcessorAndControllerSlots) {
    ComponentProbe component;
    // The range 3 to 13 also covers IPluginBase's initialize and terminate.
    expectSlots(static_cast<IComponent*>(&component), 3, 13, 3, "IComponent");
    AudioProcessorProbe processor;
    expectSlots(static_cast<IAudioProcessor*>(&processor), 3, 10, 3, "IAudioProcessor");
    EditControllerProbe controller;
    auto* iface = static_cast<IEditController*>(&controller);
    expectSlots(iface, 3, 11, 3, "IEditController");
    // Read as doubles, since these slots return floating point.
    expectSlots<double>(iface, 12, 14, 12, "IEditController conversions");
    expectSlots(iface, 15, 16, 15, "IEditController");
    // createView returns a pointer, read as an unsigned integer of pointer width.
    EXPECT_EQ(callSlot<std::uintptr_t>(iface, 17), 17u) << "createView";
}

TEST(Vst3Abi, UnitViewFactoryAndStreamSlots) {
    UnitInfoProbe units;
    expectSlots(static_cast<IUnitInfo*>(&units), 3, 14, 3, "IUnitInfo");
    PlugViewProbe view;
    expectSlots(static_cast<IPlugView*>(&view), 3, 14, 3, "IPlugView");
    FactoryProbe factory;
    // Slots 3 to 9 take the check across every factory method the probe overrides.
    expectSlots(static_cast<IPluginFactory3*>(&factory), 3, 9, 3, "IPluginFactory3");
    StreamProbe stream;
    expectSlots(static_cast<IBStream*>(&stream), 3, 6, 3, "IBStream");
}

TEST(Vst3Abi, HostSideInterfaceSlots) {
    HandlerProbe handler;
    expectSlots(static_cast<IComponentHandler*>(&handler), 3, 6, 3, "IComponentHandler");
    // The second base's sub-object has its own vtable, where slot 3 is setDirty.
    expectSlots(static_cast<IComponentHandler2*>(&handler), 3, 6, 13, "IComponentHandler2");
    ContextMenuProbe menu;
    expectSlots(static_cast<IContextMenu*>(&menu), 3, 7, 3, "IContextMenu");
    // The target interface has one method, in slot 3.
    expectSlots(static_cast<IContextMenuTarget*>(&menu), 3, 3, 13, "IContextMenuTarget");
    QueueProbe queues;
    expectSlots(static_cast<IParameterChanges*>(&queues), 3, 3, 3, "IParameterChanges");
    // getParameterData and addParameterData return pointers, read as pointer-width integers.
    expectSlots<std::uintptr_t>(static_cast<IParameterChanges*>(&queues), 4, 5, 4, "IParameterChanges");
    expectSlots(static_cast<IParamValueQueue*>(&queues), 3, 6, 13, "IParamValueQueue");
}

TEST(Vst3Abi, SmallInterfaceSlots) {
    SmallInterfacesProbe probe;
    // Each static_cast adjusts the pointer to that base's sub-object, so each call reads that
    // base's own vtable.
    expectSlots(static_cast<IEditController2*>(&probe), 3, 5, 3, "IEditController2");
    expectSlots(static_cast<IMidiMapping*>(&probe), 3, 3, 13, "IMidiMapping");
    expectSlots(static_cast<IHostApplication*>(&probe), 3, 4, 23, "IHostApplication");
    expectSlots(static_cast<IPlugFrame*>(&probe), 3, 3, 33, "IPlugFrame");
    expectSlots(static_cast<IConnectionPoint*>(&probe), 3, 5, 43, "IConnectionPoint");
    expectSlots(static_cast<IProcessContextRequirements*>(&probe), 3, 3, 53, "IProcessContextRequirements");
    expectSlots(static_cast<IEventList*>(&probe), 3, 5, 63, "IEventList");
    MessagingProbe messaging;
    expectSlots(static_cast<IAttributeList*>(&messaging), 3, 10, 3, "IAttributeList");
    expectSlots(static_cast<Linux::IRunLoop*>(&messaging), 3, 6, 13, "IRunLoop");
}

TEST(Vst3Abi, EnumerationValues) {
    // Parameter flags are single bits: 1, 8, bit 15 and bit 16.
    EXPECT_EQ(ParameterInfo::kCanAutomate, 1);
    EXPECT_EQ(ParameterInfo::kIsList, 8);
    EXPECT_EQ(ParameterInfo::kIsProgramChange, 0x8000);
    EXPECT_EQ(ParameterInfo::kIsBypass, 0x10000);
    // Speaker arrangements are bit masks; kBFormat's 0xF00000 has four bits set and must count as
    // four channels.
    EXPECT_EQ(SpeakerArr::kMono, 0x80000u);
    EXPECT_EQ(SpeakerArr::kBFormat, 0xF00000u);
    // The 5.1 arrangement counts six channels.
    EXPECT_EQ(SpeakerArr::getChannelCount(SpeakerArr::k51), 6);
    EXPECT_EQ(SpeakerArr::getChannelCount(SpeakerArr::kBFormat), 4);
    EXPECT_EQ(kLatencyChanged, 8);
    EXPECT_EQ(PFactoryInfo::kUnicode, 16);
    // kManyInstances is the largest int32 value.
    EXPECT_EQ(PClassInfo::kManyInstances, 0x7FFFFFFF);
    // ProcessContext state flags are bits: kPlaying is bit 1 and kChordValid bit 18.
    EXPECT_EQ(ProcessContext::kPlaying, 2u);
    EXPECT_EQ(ProcessContext::kChordValid, 0x40000u);
}

} // namespace
