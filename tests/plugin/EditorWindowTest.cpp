// The editor shown the way a Linux host shows it (the render tool's
// --editor-png: an X11 window, the view attached with "X11EmbedWindowID",
// the frame's run loop ticking) gives exactly the pixels the same editor
// draws headless for the same state.
#include <gtest/gtest.h>

#include <png.h>
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "CommandRun.h"
#include "EditorTestSupport.h"

namespace {

using namespace editortest;

// 0x00RRGGBB pixels of an 8-bit RGB or RGBA PNG; empty when it cannot be read.
std::vector<std::uint32_t> ReadPng(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(PNG_IMAGE_SIZE(image) / 4);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    for (std::uint32_t& p : pixels)
        p &= 0xFFFFFFu;
    return pixels;
}

void WriteSilence(const std::string& path, int frames) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    const std::vector<float> zeros(static_cast<std::size_t>(frames) * 2, 0.0f);
    sf_writef_float(file, zeros.data(), frames);
    sf_close(file);
}

TEST(EditorWindow, TheX11WindowShowsExactlyTheHeadlessPicture) {
    const testsupport::TemporaryFolder folder("zv-editor-window");
    const std::string silence = (folder / "silence.wav").string();
    const std::string picture = (folder / "editor.png").string();
    WriteSilence(silence, 4800);

    // Silence keeps both meters at rest, so the state is the parameters alone.
    // The tool starts a private Xvfb of its own, as in a headless build.
    const testsupport::CommandResult run = testsupport::RunCommand(testsupport::WithArguments(
        "env -u DISPLAY " + testsupport::ShellQuoted(RENDER_EXECUTABLE),
        {"--plugin", ZARVIKVELTARO_BUNDLE, "--in", silence, "--set", "Readouts=1", "--set", "EQ1 Freq=1200", "--set",
         "High Shelf Gain=-6", "--set", "EQ2 Q=Narrow", "--set", "High Pass on/off=1", "--editor-png", picture}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int width = 0, height = 0;
    const std::vector<std::uint32_t> shown = ReadPng(picture, width, height);
    ASSERT_EQ(width, 700);
    ASSERT_EQ(height, 600);

    auto plugin = plugintest::MakePlugin();
    plugintest::Change(*plugin, ParameterIndex::Readouts, 1.0);
    plugintest::Change(*plugin, ParameterIndex::Eq1Freq, 1200.0);
    plugintest::Change(*plugin, ParameterIndex::HighShelfGain, -6.0);
    plugintest::Change(*plugin, ParameterIndex::Eq2Q, 2.0);
    plugintest::Change(*plugin, ParameterIndex::HighPassOn, 1.0);
    plugin->RefreshParamControls(); // as the wrapper shows host changes
    IGraphics& editor = *plugin->Editor();
    editor.RedrawArea({0, 0, 700, 600});
    int differing = 0;
    IBounds where;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (shown[static_cast<std::size_t>(y * width + x)] != PixelAt(editor, x, y)) {
                ++differing;
                where = where.Union({x, y, x + 1, y + 1});
            }
    EXPECT_EQ(differing, 0) << "within (" << where.left << ", " << where.top << ", " << where.right << ", "
                            << where.bottom << ")";
}

} // namespace
