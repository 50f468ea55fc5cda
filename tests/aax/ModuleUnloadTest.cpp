// The built modules loaded, shown, torn down and unloaded the way hosts do,
// and the host going on afterwards. cairo is a system library shared with
// the host: whatever the module handed it must not call into the module once
// it is unmapped. Each such case runs in a child process so that a crash is
// a failure of that case, not of the test program. Then each module loaded
// and unloaded many times by module_cycles, a host that links none of the
// modules' libraries.
#include <gtest/gtest.h>

#include <cairo.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "CommandRun.h"
#include "EditorSnapshot.h"
#include "Failure.h"
#include "PluginInstance.h"
#include "aaxlayer/AAX_CEffectGUI.h"
#include "aaxlayer/AAX_IViewContainer.h"
#include "aaxlayer/hosting/AaxInstance.h"
#include "aaxlayer/hosting/AaxModule.h"

namespace {

// How the child ended: "" when it exited with 0.
std::string RunInChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return "the child could not be run";
    if (WIFSIGNALED(status))
        return "the child was killed by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0)
        return "the child failed (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    return "";
}

std::string CanonicalPath(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    std::string result = resolved != nullptr ? resolved : path;
    std::free(resolved);
    return result;
}

bool IsMapped(const std::string& binary) {
    std::ifstream maps("/proc/self/maps");
    const std::string path = CanonicalPath(binary);
    for (std::string line; std::getline(maps, line);)
        if (line.find(path) != std::string::npos)
            return true;
    return false;
}

// What a GTK host does all the time: text in several faces at hundreds of
// sizes. cairo keeps a few hundred unused scaled fonts and frees the oldest
// as new ones come, so every font the module left in its caches is freed
// here. Then cairo drops everything it keeps.
void DrawTextLikeAHost() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 60);
    cairo_t* context = cairo_create(surface);
    for (const char* family : {"sans-serif", "serif", "monospace", "@cairo:"}) {
        cairo_select_font_face(context, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        for (int i = 0; i < 300; ++i) {
            cairo_set_font_size(context, 4.0 + i * 0.25);
            cairo_move_to(context, 2, 50);
            cairo_show_text(context, "Gain 0.0 dB");
        }
    }
    EXPECT_EQ(cairo_status(context), CAIRO_STATUS_SUCCESS);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    cairo_debug_reset_static_data();
}

TEST(ModuleUnload, Vst3HostDrawsTextAfterTheModuleWithItsEditorIsGone) {
    const std::string failure = RunInChild([] {
        std::string binary;
        try {
            render::PluginInstance plugin(ZARVIKVELTARO_VST3);
            binary = plugin.binaryPath();
            ASSERT_TRUE(IsMapped(binary));
            // Shown in an X11 window (a private Xvfb without a display) long
            // enough for every text to be drawn, then closed.
            char picture[] = "/tmp/zv-unload-XXXXXX";
            const int fd = mkstemp(picture);
            ASSERT_GE(fd, 0);
            std::remove(picture);
            render::snapshotEditor(plugin, fd, picture, 10);
            close(fd);
        } catch (const render::Failure& problem) {
            FAIL() << problem.what();
        }
        // terminate, released, ModuleExit, dlclose
        EXPECT_FALSE(IsMapped(binary)) << binary << " is still mapped";
        DrawTextLikeAHost();
    });
    EXPECT_EQ(failure, "");
}

// The AAX host's side of an editor. The glue shows the editor only inside a
// window of the module's own window layer, which no host outside the module
// can hand it, so here it opens nothing: this case covers the fonts every
// instance opens while it is built, the glue and ACFShutdown.
class NoWindow final : public AAX_IViewContainer {
public:
    AAX_EViewContainer_Type GetType() noexcept override { return AAX_eViewContainer_Type_NULL; }
    void* GetPtr() noexcept override { return nullptr; }
    AAX_Result SetViewSize(AAX_Point&) noexcept override { return AAX_SUCCESS; }
    AAX_Result HandleParameterMouseDown(AAX_CParamID, std::uint32_t) noexcept override { return AAX_ERROR_NULL_OBJECT; }
};

TEST(ModuleUnload, AaxHostDrawsTextAfterTheModuleIsShutDown) {
    const std::string failure = RunInChild([] {
        std::string error;
        std::unique_ptr<aaxhost::AaxModule> module = aaxhost::AaxModule::Load(ZARVIKVELTARO_AAX, error);
        ASSERT_TRUE(module) << error;
        const std::string binary = module->BinaryPath();
        const aaxhost::HostEffectDescriptor* effect = module->FirstEffect();
        ASSERT_NE(effect, nullptr);
        {
            auto instance =
                aaxhost::AaxInstance::Create(*effect, AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo, 48000.f, error);
            ASSERT_TRUE(instance) << error;
            auto createGlue = reinterpret_cast<AAX_IEffectGUI* (*)()>(effect->ProcPtr(kAAX_ProcPtrID_Create_EffectGUI));
            ASSERT_NE(createGlue, nullptr);
            std::unique_ptr<AAX_IEffectGUI> glue(createGlue());
            ASSERT_TRUE(glue);
            NoWindow container;
            EXPECT_EQ(glue->Initialize(&instance->Effect()), AAX_SUCCESS);
            EXPECT_EQ(glue->SetViewContainer(&container), AAX_SUCCESS);
            EXPECT_EQ(glue->ParameterUpdated("1"), AAX_SUCCESS);
            EXPECT_EQ(glue->SetViewContainer(nullptr), AAX_SUCCESS);
            EXPECT_EQ(glue->Uninitialize(), AAX_SUCCESS);
        }
        module.reset(); // ACFShutdown, dlclose
        EXPECT_FALSE(IsMapped(binary)) << binary << " is still mapped";
        DrawTextLikeAHost();
    });
    EXPECT_EQ(failure, "");
}

struct CyclesCase {
    const char* format;
    const char* bundle;
};

class ModuleCycles : public ::testing::TestWithParam<CyclesCase> {};

// Hosts load and unload modules many times in one process. The leak checker
// of the address-sanitizer build sees whatever a load leaves behind; the
// optimised build measures resident memory: a few kilobytes lost per load
// would add up to megabytes here.
TEST_P(ModuleCycles, LoadingAndUnloadingKeepsNoMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const int cycles = 10; // slow under the sanitizers; the address sanitizer's leak checker judges
    const long boundKilobytes = -1;
#else
    const int cycles = 300;
    const long boundKilobytes = 600; // 2 kB a cycle
#endif
    const testsupport::CommandResult run =
        testsupport::RunCommand(testsupport::ShellQuoted(MODULE_CYCLES_EXECUTABLE) + " " + GetParam().format + " " +
                                testsupport::ShellQuoted(GetParam().bundle) + " " + std::to_string(cycles));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t report = run.output.find("grew ");
    ASSERT_NE(report, std::string::npos) << run.output;
    const long grewKilobytes = std::stol(run.output.substr(report + 5));
    if (boundKilobytes >= 0) {
        EXPECT_LT(grewKilobytes, boundKilobytes) << "over " << cycles << " cycles";
    }
}

std::string CyclesName(const ::testing::TestParamInfo<CyclesCase>& param) { return param.param.format; }

INSTANTIATE_TEST_SUITE_P(Formats, ModuleCycles,
                         ::testing::Values(CyclesCase{"vst3", ZARVIKVELTARO_VST3}, CyclesCase{"aax", ZARVIKVELTARO_AAX}),
                         CyclesName);

} // namespace
