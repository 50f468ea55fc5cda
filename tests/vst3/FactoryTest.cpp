// The module entry linked into a test executable: GetPluginFactory, the
// factory and class information, the class identifier, the create function.
#include <gtest/gtest.h>

#include <cstring>

#include "ModuleEntry.h"
#include "PluginClass.h"
#include "TestPluginObject.h"
#include "WrapperHost.h"
#include "vst3layer/helpers/CPluginFactory.h"
#include "vst3layer/interfaces/ModuleExports.h"

namespace wrappertest {
namespace {

// Builds a string from a fixed-size char field. It reads up to the first zero byte, or the whole
// field when there is no zero within size, so a field without a terminator is never read past its
// end.
std::string Field(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// Every byte after the text is zero.
bool ZeroPadded(const char* field, std::size_t size) {
    // Checking starts at the first zero byte, or at size when there is none, and then the loop is
    // empty and the result is true. For "2.1.2" in a 64-byte field, bytes 5 to 63 are checked.
    for (std::size_t i = strnlen(field, size); i < size; ++i)
        if (field[i] != 0)
            return false;
    return true;
}

// GetPluginFactory hands out one shared object, and each call adds one reference. Once every
// reference is released, the global is cleared and the next call builds the factory afresh.
TEST(Factory, SecondCallGivesTheSameFactoryWithOneMoreReference) {
    IPluginFactory* first = GetPluginFactory();
    ASSERT_NE(first, nullptr);
    IPluginFactory* second = GetPluginFactory();
    EXPECT_EQ(first, second);
    // Each of the two GetPluginFactory calls holds one reference, so this addRef returns 3. The
    // three releases below bring the count back to 0, and the last one must leave gPluginFactory
    // null.
    EXPECT_EQ(first->addRef(), 3u);
    first->release();
    second->release();
    EXPECT_EQ(first->release(), 0u);
    EXPECT_EQ(gPluginFactory, nullptr);
    // Released completely: the next call makes a new one with the class again.
    IPluginFactory* again = GetPluginFactory();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->countClasses(), 1);
    again->release();
}

TEST(Factory, FactoryAndClassInformation) {
    IPluginFactory* factory = GetPluginFactory();
    PFactoryInfo info;
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_EQ(Field(info.vendor, sizeof info.vendor), "Zarvik");
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
    // The url field must be zero in every byte, not only at its first byte.
    EXPECT_TRUE(ZeroPadded(info.url, sizeof info.url));

    void* second = nullptr;
    ASSERT_EQ(factory->queryInterface(IPluginFactory2::iid, &second), kResultOk);
    auto* factory2 = static_cast<IPluginFactory2*>(second);
    ASSERT_EQ(factory2->countClasses(), 1);
    PClassInfo2 cls;
    ASSERT_EQ(factory2->getClassInfo2(0, &cls), kResultOk);
    EXPECT_EQ(std::memcmp(cls.cid, kPluginClassId.bytes, 16), 0);
    // This is the largest signed 32-bit value, VST3's many-instances cardinality.
    EXPECT_EQ(cls.cardinality, 0x7FFFFFFF);
    EXPECT_EQ(Field(cls.category, sizeof cls.category), "Audio Module Class");
    EXPECT_EQ(Field(cls.name, sizeof cls.name), "ZarvikVeltaro");
    EXPECT_EQ(cls.classFlags, 2u);
    EXPECT_EQ(Field(cls.subCategories, sizeof cls.subCategories), "Fx|EQ");
    EXPECT_EQ(Field(cls.vendor, sizeof cls.vendor), "");
    EXPECT_EQ(Field(cls.version, sizeof cls.version), "2.1.2");
    EXPECT_EQ(Field(cls.sdkVersion, sizeof cls.sdkVersion), "VST 3.5.2");
    // Each text field of the extended class info must be zero after its text, so no leftover bytes
    // reach a host that reads the whole field.
    for (const auto& [field, size] : {std::pair{cls.category, sizeof cls.category}, {cls.name, sizeof cls.name},
                                      {cls.subCategories, sizeof cls.subCategories}, {cls.vendor, sizeof cls.vendor},
                                      {cls.version, sizeof cls.version}, {cls.sdkVersion, sizeof cls.sdkVersion}})
        EXPECT_TRUE(ZeroPadded(field, size));
    // The base interface's PClassInfo must carry the same identifier as the extended record.
    PClassInfo plain;
    ASSERT_EQ(factory->getClassInfo(0, &plain), kResultOk);
    EXPECT_EQ(std::memcmp(plain.cid, cls.cid, 16), 0);
    factory2->release();
    factory->release();
}

TEST(Factory, ClassIdentifierBytesAndText) {
    const unsigned char expected[16] = {0xF2, 0xAE, 0xE7, 0x0D, 0x00, 0xDE, 0x4F, 0x4E,
                                        'Z',  'v',  'R',  'k',  'V',  'L',  'T',  '7'};
    EXPECT_EQ(std::memcmp(kPluginClassId.bytes, expected, 16), 0);
    // The last eight bytes of the identifier are printable. uidToString writes all sixteen bytes
    // in order as uppercase hex digits, which is why the two expectations agree with the table
    // above.
    EXPECT_EQ(std::string(kPluginClassId.bytes + 8, 8), "ZvRkVLT7");
    EXPECT_EQ(uidToString(kPluginClassId), "F2AEE70D00DE4F4E5A76526B564C5437");
}

TEST(Factory, CreateInstanceAnswersTheAskedInterface) {
    IPluginFactory* factory = GetPluginFactory();
    // pluginObjectsCreated counts plug-in objects made through creation, so the check below proves
    // that one createInstance made exactly one.
    const int before = pluginObjectsCreated;
    void* object = nullptr;
    ASSERT_EQ(factory->createInstance(kPluginClassId, IComponent::iid, &object), kResultOk);
    auto* component = static_cast<IComponent*>(object);
    EXPECT_EQ(pluginObjectsCreated, before + 1);
    vst3layer::HostApplication application("Test Host");
    EXPECT_EQ(component->initialize(&application), kResultOk);
    void* processor = nullptr;
    ASSERT_EQ(component->queryInterface(IAudioProcessor::iid, &processor), kResultOk);
    EXPECT_EQ(static_cast<IAudioProcessor*>(processor)->canProcessSampleSize(kSample32), kResultOk);
    static_cast<IAudioProcessor*>(processor)->release();
    // terminate comes before the final release, following the host's order of calls.
    component->terminate();
    // The host's reference is the only one left.
    EXPECT_EQ(component->release(), 0u);

    // No registered class has this identifier. createInstance must report kNoInterface and also
    // write null over the stale pointer still held in object.
    const Uid unknownClass = makeUid(1, 2, 3, 4);
    EXPECT_EQ(factory->createInstance(unknownClass, IComponent::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    factory->release();
}

TEST(Factory, CreateFunctionWithNullContextAndFailedCreation) {
    FUnknown* created = CreateVst3Component(nullptr);
    ASSERT_NE(created, nullptr);
    void* processor = nullptr;
    ASSERT_EQ(created->queryInterface(IAudioProcessor::iid, &processor), kResultOk);
    // The returned pointer equals the created one, so the same object answers both as component
    // and as audio processor.
    EXPECT_EQ(processor, static_cast<void*>(created));
    static_cast<FUnknown*>(processor)->release();
    EXPECT_EQ(created->release(), 0u);

    IPluginFactory* factory = GetPluginFactory();
    struct Case {
        CreationMode mode;
        tresult result;
    };
    // Each creation mode makes creation fail in its own way. The first two are reported as
    // kOutOfMemory, and a throw is turned into kInternalError instead of escaping to the host.
    for (const Case& c : {Case{CreationMode::Nothing, kOutOfMemory}, Case{CreationMode::OtherFormat, kOutOfMemory},
                          Case{CreationMode::Throw, kInternalError}}) {
        creationMode = c.mode;
        // The out pointer starts non-null so the check below proves that a failed creation writes
        // null into it.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(factory->createInstance(kPluginClassId, IComponent::iid, &object), c.result);
        EXPECT_EQ(object, nullptr);
    }
    // creationMode is global state, so it is put back before later tests create objects.
    creationMode = CreationMode::Normal;
    factory->release();
}

TEST(Factory, InitDllKeepsTheModuleHandle) {
    // Both calls succeed in a plain executable.
    EXPECT_TRUE(InitDll());
    EXPECT_EQ(ModuleInstanceHandle, nullptr); // no ModuleEntry in an executable
    EXPECT_TRUE(ExitDll());
}

} // namespace
} // namespace wrappertest
