// A bundle built from the module entry and the test plug-in, loaded the way
// a Linux host loads it (dlopen, ModuleEntry, GetPluginFactory).
#include <cairo.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "vst3layer/helpers/InterfacePtr.h"
#include "vst3layer/hosting/HostApplication.h"
#include "vst3layer/hosting/LoadedModule.h"
#include "vst3layer/interfaces/AudioProcessor.h"
#include "vst3layer/interfaces/Component.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(Module, LoadsCreatesAndProcessesLikeAHostDoes) {
    // The module depends on the system's cairo. This process uses cairo too,
    // so unloading the module does not unload cairo: cairo's libraries keep
    // allocations made while they load, which the leak checker would report
    // once their memory is unmapped.
    ASSERT_GT(cairo_version(), 0);
    std::string error;
    auto module = vst3layer::LoadedModule::load(WRAPPER_TEST_BUNDLE, error);
    ASSERT_NE(module, nullptr) << error;
    IPluginFactory* factory = module->factory();
    ASSERT_EQ(factory->countClasses(), 1);
    PClassInfo info;
    ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
    EXPECT_STREQ(info.category, "Audio Module Class");
    EXPECT_EQ(uidToString(info.cid), "F2AEE70D00DE4F4E5A76526B564C5437");

    void* object = nullptr;
    ASSERT_EQ(factory->createInstance(info.cid, IComponent::iid, &object), kResultOk);
    auto component = vst3layer::InterfacePtr<IComponent>::adopt(static_cast<IComponent*>(object));
    vst3layer::HostApplication application("Ardour");
    ASSERT_EQ(component->initialize(&application), kResultOk);
    auto processor = vst3layer::queryInterfaceOf<IAudioProcessor>(component.get());
    ASSERT_TRUE(processor);
    ProcessSetup setup{kRealtime, kSample32, 128, 44100.0};
    ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
    ASSERT_EQ(component->setActive(1), kResultOk);
    float left[128];
    float right[128];
    for (int f = 0; f < 128; ++f)
        left[f] = right[f] = 0.125f;
    float* channels[2] = {left, right};
    AudioBusBuffers in{2, 0, {}};
    in.channelBuffers32 = channels;
    AudioBusBuffers out{2, 0, {}};
    out.channelBuffers32 = channels;
    ProcessData data{};
    data.numSamples = 128;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    ASSERT_EQ(processor->process(data), kResultOk);
    EXPECT_EQ(left[127], 0.125f);
    component->setActive(0);
    component->terminate();
    processor.reset();
    component.reset();

    // Only the entry points leave the module (cairo is the system's shared
    // library, found through the module's dependencies, not exported by it;
    // tests/support/check_exports.sh lists the module's own exports).
    void* handle = module->handle();
    for (const char* name : {"GetPluginFactory", "InitDll", "ExitDll", "ModuleEntry", "ModuleExit"})
        EXPECT_NE(dlsym(handle, name), nullptr) << name;
    for (const char* name : {"ModuleInstanceHandle", "_Z18CreatePluginObjectv", "_Z19CreateVst3ComponentPv",
                             "_ZN9Steinberg14gPluginFactoryE"})
        EXPECT_EQ(dlsym(handle, name), nullptr) << name;
}

} // namespace
