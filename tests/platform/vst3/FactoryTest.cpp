// CPluginFactory and the module entry bookkeeping.
#include <gtest/gtest.h>

#include <stdexcept>

#include "vst3layer/helpers/CPluginFactory.h"
#include "vst3layer/helpers/InterfacePtr.h"
#include "vst3layer/helpers/ModuleHandle.h"
#include "vst3layer/helpers/SingleComponentEffect.h"
#include "vst3layer/helpers/String16.h"
#include "vst3layer/hosting/HostApplication.h"
#include "vst3layer/interfaces/Units.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// These class ids exist only for these tests; kThrowingId and kNullId differ only in their last
// word, so the factory sees them as two separate registrations.
constexpr Uid kEffectId = makeUid(0x11111111, 0x22222222, 0x33333333, 0x44444444);
constexpr Uid kThrowingId = makeUid(0x55555555, 0, 0, 1);
constexpr Uid kNullId = makeUid(0x55555555, 0, 0, 2);

// Number of CountedEffect objects alive. TearDown expects it back at zero, so any test that leaks
// an instance made through the factory fails there. Its address is also the registration context,
// which lets createEffect check that the factory hands that pointer back unchanged.
int liveEffects = 0;

// Constructor and destructor move liveEffects, so the tests can see exactly when factory-made
// objects are born and destroyed.
class CountedEffect : public SingleComponentEffect {
public:
    CountedEffect() { ++liveEffects; }
    ~CountedEffect() override { --liveEffects; }
};

// The new object is returned through its IAudioProcessor base; createInstance must then query it
// for whichever interface the caller asked for.
FUnknown* createEffect(void* context) {
    EXPECT_EQ(context, &liveEffects) << "the registered context is passed on";
    return static_cast<IAudioProcessor*>(new CountedEffect);
}
// createThrowing and createNothing drive the factory's two failure paths: construction that
// throws, and a create function that answers no object.
FUnknown* createThrowing(void*) { throw std::runtime_error("construction failed"); }
FUnknown* createNothing(void*) { return nullptr; }

class FactoryTest : public ::testing::Test {
protected:
    // Each test starts with a fresh factory that holds exactly one class, kEffectId, at index 0,
    // and the tests below depend on that index.
    void SetUp() override {
        factory = new CPluginFactory(PFactoryInfo("Vendor", "https://example.invalid", "a@example.invalid",
                                                  PFactoryInfo::kUnicode));
        // FactoryAndClassInformation expects kSimpleModeSupported to read back as classFlags 2.
        const PClassInfo2 info(kEffectId, PClassInfo::kManyInstances, kVstAudioEffectClass, "Effect",
                               kSimpleModeSupported, "Fx|EQ", "", "2.1.2", "VST 3.5.2");
        ASSERT_TRUE(factory->registerClass(&info, &createEffect, &liveEffects));
    }
    // factory is null when a test has already released it; the liveEffects check then proves that
    // destroying the factory left no effect instance behind.
    void TearDown() override {
        if (factory != nullptr) factory->release();
        EXPECT_EQ(liveEffects, 0);
    }

    CPluginFactory* factory = nullptr;
};

TEST_F(FactoryTest, FactoryAndClassInformation) {
    PFactoryInfo factoryInfo;
    ASSERT_EQ(factory->getFactoryInfo(&factoryInfo), kResultOk);
    EXPECT_STREQ(factoryInfo.vendor, "Vendor");
    EXPECT_EQ(factoryInfo.flags, PFactoryInfo::kUnicode);
    EXPECT_EQ(factory->getFactoryInfo(nullptr), kInvalidArgument);
    ASSERT_EQ(factory->countClasses(), 1);

    PClassInfo info;
    ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
    EXPECT_TRUE(iidEqual(info.cid, kEffectId));
    // kManyInstances is expected to come back as 0x7FFFFFFF, the largest int32 value.
    EXPECT_EQ(info.cardinality, 0x7FFFFFFF);
    // kVstAudioEffectClass is expected to read back as the category text "Audio Module Class".
    EXPECT_STREQ(info.category, "Audio Module Class");
    EXPECT_STREQ(info.name, "Effect");

    PClassInfo2 info2;
    ASSERT_EQ(factory->getClassInfo2(0, &info2), kResultOk);
    EXPECT_STREQ(info2.subCategories, "Fx|EQ");
    // An empty vendor given at registration stays empty; it does not take on the factory's vendor.
    EXPECT_STREQ(info2.vendor, "");
    EXPECT_STREQ(info2.version, "2.1.2");
    EXPECT_STREQ(info2.sdkVersion, "VST 3.5.2");
    EXPECT_EQ(info2.classFlags, 2u);

    PClassInfoW wide;
    ASSERT_EQ(factory->getClassInfoUnicode(0, &wide), kResultOk);
    // The unicode query converts name and sdkVersion to UTF-16, while subCategories stays narrow
    // text.
    EXPECT_EQ(vst3layer::toUtf8(wide.name), "Effect");
    EXPECT_EQ(vst3layer::toUtf8(wide.sdkVersion), "VST 3.5.2");
    EXPECT_STREQ(wide.subCategories, "Fx|EQ");

    // Only index 0 exists, so index 1 and index -1 are both out of range.
    EXPECT_EQ(factory->getClassInfo(1, &info), kInvalidArgument);
    EXPECT_EQ(factory->getClassInfo2(-1, &info2), kInvalidArgument);
    EXPECT_EQ(factory->getClassInfoUnicode(0, nullptr), kInvalidArgument);
}

// PClassInfo2 copies each text into a fixed char array. A 100-character name is cut to 63
// characters so the terminator still fits, a null pointer gives an empty field, and the bytes
// after the text are zero.
TEST_F(FactoryTest, TextFieldsAreZeroPaddedAndCut) {
    const std::string longName(100, 'n');
    const PClassInfo2 info(kNullId, 1, "Audio Module Class", longName.c_str(), 0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(std::string(info.name), std::string(63, 'n'));
    EXPECT_EQ(info.subCategories[0], 0);
    EXPECT_EQ(info.category[31], 0);
    // "Audio Module Class" has 18 characters, so index 18 is the first byte past the text; index
    // 31 lies further into the padding.
    EXPECT_EQ(info.category[18], 0) << "padding after the text";
}

TEST_F(FactoryTest, RegisterClassRefusesDuplicatesAndMissingPieces) {
    const PClassInfo2 again(kEffectId, 1, kVstAudioEffectClass, "Again", 0, "", "", "", "");
    // kEffectId was already registered in SetUp, so this call is refused even though the name
    // differs.
    EXPECT_FALSE(factory->registerClass(&again, &createEffect));
    EXPECT_FALSE(factory->registerClass(static_cast<const PClassInfo2*>(nullptr), &createEffect));
    // Class info that goes through the plain PClassInfo overload still reads back through
    // getClassInfo2; fields that PClassInfo lacks, such as version, come back empty.
    const PClassInfo plain(kNullId, 1, kVstAudioEffectClass, "Plain");
    EXPECT_FALSE(factory->registerClass(&plain, nullptr));
    // registerClass accepts a create function that answers null; the failure shows only later, at
    // createInstance.
    EXPECT_TRUE(factory->registerClass(&plain, &createNothing));
    EXPECT_EQ(factory->countClasses(), 2);
    PClassInfo2 widened;
    ASSERT_EQ(factory->getClassInfo2(1, &widened), kResultOk);
    EXPECT_STREQ(widened.name, "Plain");
    EXPECT_STREQ(widened.version, "");
}

TEST_F(FactoryTest, CreateInstanceAnswersTheRequestedInterface) {
    void* obj = nullptr;
    ASSERT_EQ(factory->createInstance(kEffectId, IComponent::iid, &obj), kResultOk);
    // adopt takes over the reference that createInstance handed out without adding another, so the
    // later reset drops the last reference and destroys the effect.
    auto component = vst3layer::InterfacePtr<IComponent>::adopt(static_cast<IComponent*>(obj));
    EXPECT_EQ(liveEffects, 1);
    auto* effect = dynamic_cast<CountedEffect*>(component.get());
    ASSERT_NE(effect, nullptr);
    // A count of 1 means the factory dropped its construction reference after the query added the
    // caller's. Otherwise component.reset() would leave the object alive and liveEffects would
    // stay at 1.
    EXPECT_EQ(effect->getRefCount(), 1u) << "the creation reference is given back";
    // The single-component effect answers controller queries as well as component ones.
    EXPECT_TRUE(vst3layer::queryInterfaceOf<IEditController>(component.get()));
    component.reset();
    EXPECT_EQ(liveEffects, 0);
}

TEST_F(FactoryTest, CreateInstanceFailuresNeverLeakOrThrow) {
    const PClassInfo2 throwing(kThrowingId, 1, kVstAudioEffectClass, "Throwing", 0, "", "", "", "");
    const PClassInfo2 nothing(kNullId, 1, kVstAudioEffectClass, "Nothing", 0, "", "", "", "");
    factory->registerClass(&throwing, &createThrowing);
    factory->registerClass(&nothing, &createNothing);
    const Uid unknownClass = makeUid(1, 2, 3, 4);
    const struct {
        const char* what;
        const char8* cid;
        const char8* iid;
        tresult expected;
    } cases[] = {
        {"interface the object lacks", kEffectId, IUnitInfo::iid, kNoInterface},
        {"unknown class", unknownClass, IComponent::iid, kNoInterface},
        {"constructor throws", kThrowingId, IComponent::iid, kInternalError},
        {"create function answers null", kNullId, IComponent::iid, kOutOfMemory},
        {"null class id", nullptr, IComponent::iid, kInvalidArgument},
        {"null interface id", kEffectId, nullptr, kInvalidArgument},
    };
    for (const auto& c : cases) {
        // obj starts non-null, so each case proves that a failure writes nullptr instead of
        // leaving the old value in place.
        void* obj = reinterpret_cast<void*>(1);
        EXPECT_EQ(factory->createInstance(c.cid, c.iid, &obj), c.expected) << c.what;
        EXPECT_EQ(obj, nullptr) << c.what;
        // For the IUnitInfo case, a zero here means the effect built for kEffectId was destroyed
        // again when the requested interface was missing.
        EXPECT_EQ(liveEffects, 0) << c.what;
    }
    EXPECT_EQ(factory->createInstance(kEffectId, IComponent::iid, nullptr), kInvalidArgument);
}

TEST_F(FactoryTest, AnswersAllFactoryInterfacesWithOneCount) {
    for (const char8* iid : {FUnknown::iid.data(), IPluginFactory::iid.data(), IPluginFactory2::iid.data(),
                             IPluginFactory3::iid.data()}) {
        void* obj = nullptr;
        // Each factory interface yields the same object pointer. release returning 1 shows that
        // the query added exactly one reference on top of the fixture's own.
        ASSERT_EQ(factory->queryInterface(iid, &obj), kResultOk);
        EXPECT_EQ(obj, static_cast<IPluginFactory*>(factory));
        EXPECT_EQ(factory->release(), 1u);
    }
    void* obj = nullptr;
    EXPECT_EQ(factory->queryInterface(IComponent::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
}

// setHostContext takes one reference on host. host lives on the stack, so the factory's last
// release must drop that reference before host goes out of scope.
TEST_F(FactoryTest, HostContextIsHeldUntilReplacedOrDestroyed) {
    vst3layer::HostApplication host("host");
    EXPECT_EQ(factory->setHostContext(&host), kResultOk);
    EXPECT_EQ(host.outstandingReferences(), 1);
    // The factory is released here instead of in TearDown, so the check below can observe the host
    // reference being dropped.
    factory->release();
    factory = nullptr;
    EXPECT_EQ(host.outstandingReferences(), 0);
}

// gPluginFactory stays set while the count falls from 2 to 1; only the release that destroys the
// factory clears it.
TEST_F(FactoryTest, DestroyingTheGlobalFactoryClearsThePointer) {
    gPluginFactory = factory;
    factory->addRef();
    EXPECT_EQ(factory->release(), 1u);
    EXPECT_EQ(gPluginFactory, factory);
    factory->release();
    factory = nullptr;
    EXPECT_EQ(gPluginFactory, nullptr);
}

// These globals are shared by the module-entry tests, so each test resets them first. initAnswer
// sets what the init hook reports.
int initCalls = 0;
int exitCalls = 0;
bool initAnswer = true;
bool countInit() {
    ++initCalls;
    return initAnswer;
}
bool countExit() {
    ++exitCalls;
    return true;
}

// Entries are counted. Only the first enterModule runs the init hook and stores the handle, and
// only the exit that brings the count to zero runs the exit hook and clears the handle. An exit
// without an entry fails without calling the hook, which is why exitCalls is still 0 after the
// first successful exit.
TEST(Vst3ModuleEntry, OnlyTheFirstEntryAndLastExitDoWork) {
    initCalls = exitCalls = 0;
    initAnswer = true;
    int handle = 0;
    EXPECT_FALSE(vst3layer::exitModule(&countExit)) << "exit without entry";
    ASSERT_TRUE(vst3layer::enterModule(&handle, &countInit));
    EXPECT_EQ(vst3layer::moduleHandle(), &handle);
    EXPECT_NE(std::string(vst3layer::modulePath()), "");
    // A nested entry with a null handle still succeeds and keeps the first handle.
    EXPECT_TRUE(vst3layer::enterModule(nullptr, &countInit));
    EXPECT_EQ(initCalls, 1);
    EXPECT_EQ(vst3layer::moduleEntryCount(), 2);
    EXPECT_TRUE(vst3layer::exitModule(&countExit));
    EXPECT_EQ(exitCalls, 0);
    EXPECT_EQ(vst3layer::moduleHandle(), &handle);
    EXPECT_TRUE(vst3layer::exitModule(&countExit));
    EXPECT_EQ(exitCalls, 1);
    EXPECT_EQ(vst3layer::moduleHandle(), nullptr);
}

// When the init hook answers false, enterModule fails and keeps neither the handle nor an entry
// count.
TEST(Vst3ModuleEntry, AFailedInitKeepsNothing) {
    initCalls = exitCalls = 0;
    initAnswer = false;
    int handle = 0;
    EXPECT_FALSE(vst3layer::enterModule(&handle, &countInit));
    EXPECT_EQ(vst3layer::moduleHandle(), nullptr);
    EXPECT_EQ(vst3layer::moduleEntryCount(), 0);
    // Restored so that later tests see an init hook that succeeds.
    initAnswer = true;
}

} // namespace
