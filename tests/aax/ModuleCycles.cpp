// A host that only loads and unloads a module, as hosts do when they scan
// plug-ins and as projects open and close: each cycle loads the bundle,
// creates and initialises one instance, destroys it and unloads the module.
// It links nothing that the module uses (cairo above all), so the module's
// libraries come and go with it as in such a host.
//
// Usage: module_cycles vst3|aax <bundle> <cycles>
// Prints "grew <kB> kB" (resident memory after the cycles, less after ten
// warm-up cycles); exit 0, or 1 with the reason when a cycle fails. In the
// address-sanitizer build the leak checker runs at exit as usual.
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "aaxlayer/hosting/AaxInstance.h"
#include "aaxlayer/hosting/AaxModule.h"
#include "vst3layer/hosting/HostApplication.h"
#include "vst3layer/hosting/HostedPlugin.h"

namespace {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void Vst3Cycle(const std::string& bundle) {
    vst3layer::HostApplication host("module cycles"); // outlives the plug-in, which keeps it
    std::string error;
    auto plugin = vst3layer::HostedPlugin::Load(bundle, error);
    if (!plugin)
        throw std::runtime_error(error);
    if (plugin->Initialize(&host) != Steinberg::kResultOk)
        throw std::runtime_error("initialize refused");
}

void AaxCycle(const std::string& bundle) {
    std::string error;
    auto module = aaxhost::AaxModule::Load(bundle, error);
    if (!module || module->FirstEffect() == nullptr)
        throw std::runtime_error(module ? "no effect" : error);
    auto instance = aaxhost::AaxInstance::Create(*module->FirstEffect(), AAX_eStemFormat_Stereo,
                                                 AAX_eStemFormat_Stereo, 48000.f, error);
    if (!instance)
        throw std::runtime_error(error);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: module_cycles vst3|aax <bundle> <cycles>\n");
        return 2;
    }
    const std::string format = argv[1];
    const std::string bundle = argv[2];
    const int cycles = std::stoi(argv[3]);
    void (*cycle)(const std::string&) = format == "aax" ? &AaxCycle : &Vst3Cycle;
    // A fixed threshold: glibc would otherwise raise it when the first large
    // block (the editor's 1.6 MB bitmap) is freed and keep such blocks in the
    // heap from then on, a one-time step that is not a leak.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    try {
        for (int i = 0; i < 10; ++i)
            cycle(bundle);
        const long before = ResidentKilobytes();
        for (int i = 0; i < cycles; ++i)
            cycle(bundle);
        std::printf("grew %ld kB\n", ResidentKilobytes() - before);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "a cycle failed: %s\n", failure.what());
        return 1;
    }
    return 0;
}
