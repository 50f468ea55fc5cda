// Pictures: the process-wide pool shared by plug-in objects, frames drawn
// with their offsets, clipping and blends, the backdrop, rescaling.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "CommandRun.h"
#include "EditorTestSupport.h"
#include "IBitmapControl.h"
#include "PictureCaches.h"
#include "PixKit.h"

namespace {
// Counts the decodes of the editor's pictures (resources of this executable).
class CountingEditor : public TestEditor {
public:
    using TestEditor::TestEditor;
    PixKit_MemBitmap* LoadPlatformBitmap(std::int32_t id, const char* name) override {
        ++decodes;
        return TestEditor::LoadPlatformBitmap(id, name);
    }
    int decodes = 0;
};

std::unique_ptr<PixKit_MemBitmap> DecodeFile(const char* name) {
    std::ifstream file(std::string(EDITOR_TEST_DATA) + "/" + name, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return PixKit_LoadPNGFromMemory(bytes.data(), bytes.size());
}

// Every test starts as a freshly loaded module would: empty process lists.
class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        PictureHandleList::Instance().Clear();
        KitBitmapPool::Instance().Clear();
        editor = new CountingEditor(&effect);
        effect.AttachEditor(editor);
    }
    void TearDown() override {
        PictureHandleList::Instance().Clear();
        KitBitmapPool::Instance().Clear();
    }
    std::uint32_t Pixel(std::int32_t x, std::int32_t y) { return editor->DrawPixels()[y * editor->DrawRowSpan() + x]; }
    void FillDrawBitmap(std::uint32_t value) {
        for (std::int32_t y = 0; y < editor->Height(); ++y)
            for (std::int32_t x = 0; x < editor->Width(); ++x)
                editor->DrawPixels()[y * editor->DrawRowSpan() + x] = value;
    }

    EditorTestEffect effect;
    CountingEditor* editor = nullptr;
};
} // namespace

TEST_F(PicturesTest, TwoPluginObjectsShareOneDecodedPicture) {
    EditorTestEffect second;
    auto* secondEditor = new CountingEditor(&second);
    second.AttachEditor(secondEditor);
    IBitmapRef* a = editor->LoadPicture(102, "resources/img/button.png", 2, false);
    IBitmapRef* b = editor->LoadPicture(102, "resources/img/button.png", 2, false);
    IBitmapRef* c = secondEditor->LoadPicture(102, "resources/img/button.png", 2, false);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(a->bitmap, b->bitmap);
    EXPECT_EQ(a->bitmap, c->bitmap);
    EXPECT_EQ(editor->decodes + secondEditor->decodes, 1);
    EXPECT_EQ(KitBitmapPool::Instance().Count(), 1);
    EXPECT_EQ(PictureHandleList::Instance().Count(), 3);
    EXPECT_EQ(a->width, 56);
    EXPECT_EQ(a->height, 112);
    EXPECT_EQ(a->frameCount, 2);
    EXPECT_FALSE(a->sideBySide);
    EXPECT_STREQ(PictureHandleList::Instance().EntryAt(2)->resourceName, "resources/img/button.png");
    // The records outlive both plug-in objects until the module unloads.
}

TEST_F(PicturesTest, PicturesThatCannotLoadGiveNull) {
    EXPECT_EQ(editor->LoadPicture(999, "missing.png", 1, false), nullptr); // no such resource
    EXPECT_EQ(editor->LoadPicture(102, "button.bmp", 1, false), nullptr);  // not a png name
    EXPECT_EQ(editor->LoadPicture(102, nullptr, 1, false), nullptr);
    EXPECT_EQ(PictureHandleList::Instance().Count(), 0);
    EXPECT_EQ(KitBitmapPool::Instance().Count(), 0);
    // A frame count below 1 is kept at 1.
    EXPECT_EQ(editor->LoadPicture(101, "knob.png", 0, false)->frameCount, 1);
}

TEST_F(PicturesTest, FramesAreDrawnFromTheirRoundedOffsets) {
    IBitmapRef* select = editor->LoadPicture(103, "q-select.png", 3, false);
    auto source = DecodeFile("q-select.png");
    ASSERT_NE(select, nullptr);
    const IBlend copy{1, 1.0f};
    struct Case {
        std::int32_t frame, sourceRow;
    };
    // Frames of a 138-pixel picture in three start at rows 0, 46 and 92; a
    // frame outside 1..3 shows the nearest frame instead of reading beside
    // the picture.
    for (const Case c : {Case{1, 0}, Case{2, 46}, Case{3, 92}, Case{0, 0}, Case{-4, 0}, Case{4, 92}, Case{99, 92}}) {
        FillDrawBitmap(0x00ABCDEF);
        editor->RedrawArea({0, 0, 200, 150}); // sets the draw area
        editor->DrawPictureFrame(select, IBounds::ForFrame(50, 60, select), c.frame, &copy);
        bool same = true;
        for (int y = 0; y < 46 && same; ++y)
            for (int x = 0; x < 100 && same; ++x)
                same = Pixel(50 + x, 60 + y) == source->Bits()[(c.sourceRow + y) * source->RowSpan() + x];
        EXPECT_TRUE(same) << "frame " << c.frame;
        EXPECT_EQ(Pixel(49, 60), 0x00ABCDEFu);
        EXPECT_EQ(Pixel(50, 106), 0x00ABCDEFu);
    }
    IBitmapRef* button = editor->LoadPicture(102, "button.png", 2, false);
    auto buttonSource = DecodeFile("button.png");
    editor->DrawPictureFrame(button, IBounds::ForFrame(10, 20, button), 2, &copy);
    EXPECT_EQ(IBounds::ForFrame(10, 20, button), (IBounds{10, 20, 66, 76}));
    EXPECT_EQ(Pixel(10 + 28, 20 + 28), buttonSource->Bits()[(56 + 28) * buttonSource->RowSpan() + 28]);
}

TEST_F(PicturesTest, SideBySideFramesOffsetColumns) {
    IBitmapRef* row = editor->LoadPicture(107, "row.png", 3, true);
    auto source = DecodeFile("row.png");
    const IBlend copy{1, 1.0f};
    editor->RedrawArea({0, 0, 200, 150});
    editor->DrawPictureFrame(row, IBounds::ForFrame(0, 0, row), 3, &copy);
    EXPECT_EQ(Pixel(15, 15), source->Bits()[15 * source->RowSpan() + 60 + 15]);
}

TEST_F(PicturesTest, DrawingIsClippedToTheDrawArea) {
    IBitmapRef* knob = editor->LoadPicture(101, "knob.png", 1, false);
    auto source = DecodeFile("knob-bkg.png");
    const IBlend copy{1, 1.0f};
    FillDrawBitmap(0x00123456);
    editor->RedrawArea({0, 0, 115, 150}); // the knob at 100..130 is half outside
    editor->DrawPictureFrame(knob, {100, 40, 130, 70}, 1, &copy);
    EXPECT_EQ(Pixel(114, 55), source->Bits()[15 * source->RowSpan() + 14]);
    EXPECT_EQ(Pixel(115, 55), 0x00123456u);
    EXPECT_EQ(Pixel(129, 55), 0x00123456u);
    // An empty draw area draws nothing.
    editor->RedrawArea({});
    FillDrawBitmap(0x00123456);
    editor->DrawPictureFrame(knob, {100, 40, 130, 70}, 1, &copy);
    EXPECT_EQ(Pixel(110, 55), 0x00123456u);
}

TEST_F(PicturesTest, BlendsMapToTheKitsModesWithTheirWeight) {
    IBitmapRef* knob = editor->LoadPicture(101, "knob.png", 1, false);
    ASSERT_NE(knob, nullptr);
    // Three pixels of the 30 x 30 picture (0xAARRGGBB), drawn at (5, 5) over
    // 0x00406080: the lamp's inside at (15, 15) = 0xD98C4C99, its half-covered
    // outline at (15, 2) = 0x7AFFFFFF, and the clear corner (0, 0) = 0.
    // Worked by hand per channel, with W = weight x 256 and, for the modes
    // that use alpha, F = ((A + (A >> 7)) x W + 128) >> 8 (218 x W for the
    // inside, 122 x W for the outline), mix(d, s, f) = d + (((s - d) f + 128) >> 8):
    // e.g. alpha at weight 1, inside: red 0x40 + ((0x8C - 0x40) 218 + 128 >> 8) = 0x81,
    // alpha mix(0, 255, 218) = 0xD9; dodge at 0.7 (W 179, F 152), inside: red
    // r = 64 x 256 / (256 - 140) = 141, mix(64, 141, 152) = 0x6E.
    struct Case {
        const char* name;
        bool hasBlend;
        IBlend blend;
        std::uint32_t inside, outline, corner;
    };
    const Case cases[] = {
        {"none: alpha at 1", false, {}, 0xD9814F95u, 0x7A9BACBDu, 0x00406080u},
        {"alpha at 0.5", true, {0, 0.5f}, 0x6D60578Bu, 0x3D6E869Eu, 0x00406080u},
        {"copy at 0.5, alpha channel too", true, {1, 0.5f}, 0x6D66568Du, 0x3DA0B0C0u, 0x00203040u},
        {"add at 1", true, {2, 1.0f}, 0x00B7A1FFu, 0x00BADAFAu, 0x00406080u},
        {"dodge at 0.7", true, {3, 0.7f}, 0x006E78CBu, 0x007F95AAu, 0x00406080u},
        {"unknown method: alpha", true, {9, 1.0f}, 0xD9814F95u, 0x7A9BACBDu, 0x00406080u},
        {"greyed: alpha at 0.25", true, {0, 0.25f}, 0x37505C85u, 0x1F57738Fu, 0x00406080u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillDrawBitmap(0x00406080);
        editor->RedrawArea({0, 0, 200, 150});
        editor->DrawPictureFrame(knob, {5, 5, 35, 35}, 1, c.hasBlend ? &c.blend : nullptr);
        EXPECT_EQ(Pixel(5 + 15, 5 + 15), c.inside);
        EXPECT_EQ(Pixel(5 + 15, 5 + 2), c.outline);
        EXPECT_EQ(Pixel(5, 5), c.corner);
        EXPECT_EQ(Pixel(4, 20), 0x00406080u); // beside the picture
        EXPECT_EQ(Pixel(35, 20), 0x00406080u);
    }
}

TEST_F(PicturesTest, BackdropBecomesControlZero) {
    for (int i = 0; i < 3; ++i)
        editor->AppendControl(new IBitmapControl(&effect, 0, 0, -1, nullptr, 0));
    editor->SetBackdrop(100, "resources/img/background.png");
    ASSERT_EQ(editor->ControlCount(), 4);
    auto* backdrop = dynamic_cast<IBitmapControl*>(editor->ControlAt(0));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->Rect(), (IBounds{0, 0, 200, 150}));
    EXPECT_EQ(backdrop->Blend().method, 1);
    EXPECT_EQ(backdrop->ParamIndex(), -1);
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(editor->ControlAt(i)->ListIndex(), i);
    EXPECT_EQ(editor->AppendControl(new IBitmapControl(&effect, 0, 0, -1, nullptr, 0)), 4);
    // The backdrop covers the editor exactly with its picture.
    auto source = DecodeFile("backdrop.png");
    editor->RedrawArea({0, 0, 200, 150});
    EXPECT_EQ(std::memcmp(editor->DrawPixels(), source->Bits(), 200 * 4), 0);
}

TEST_F(PicturesTest, RescalingResamplesEveryHandedOutPicture) {
    IBitmapRef* button = editor->LoadPicture(102, "button.png", 2, false);
    IBitmapRef* again = editor->LoadPicture(102, "button.png", 2, false);
    IBitmapRef* row = editor->LoadPicture(107, "row.png", 3, true);
    IBitmapRef* knob = editor->LoadPicture(101, "knob.png", 1, false);
    const int decodesBefore = editor->decodes;
    editor->RescalePictures(0.5);
    EXPECT_EQ(editor->decodes, decodesBefore + 4); // every record decodes its resource again
    // Frames get one spare pixel each along their layout.
    EXPECT_EQ(button->width, 28);
    EXPECT_EQ(button->height, 56 + 2);
    EXPECT_EQ(again->height, 58);
    EXPECT_EQ(button->bitmap, again->bitmap);
    EXPECT_EQ(row->width, 45 + 3);
    EXPECT_EQ(row->height, 15);
    EXPECT_EQ(knob->width, 15);
    EXPECT_EQ(knob->bitmap->Width(), 15);
    // A factor of 1 maps a single-frame picture onto itself.
    editor->RescalePictures(1.0);
    auto source = DecodeFile("knob-bkg.png");
    EXPECT_EQ(std::memcmp(knob->bitmap->Bits(), source->Bits(), 30 * 4), 0);
}

TEST(ResampleTest, DestinationPixelsAverageTheSourcePixelsTheyCover) {
    const std::uint32_t source[2] = {0x10204080u, 0x30406000u};
    std::uint32_t one = 0;
    ResamplePixels(source, 2, 2, 2, 1, &one, 1, 1, 1);
    EXPECT_EQ(one, 0x20305040u);
    // Upsampling: odd columns blend two neighbours; past the limit counts as 0.
    std::uint32_t four[4] = {};
    ResamplePixels(source, 2, 2, 2, 1, four, 4, 4, 1);
    EXPECT_EQ(four[0], 0x10204080u);
    EXPECT_EQ(four[1], 0x20305040u);
    EXPECT_EQ(four[2], 0x30406000u);
    EXPECT_EQ(four[3], 0x18203000u);
    // An empty block or a missing source leaves the destination as it was.
    struct Empty {
        const char* what;
        const std::uint32_t* from;
        std::int32_t sw, sh, dw, dh;
    };
    for (const Empty& e : {Empty{"no destination columns", source, 2, 1, 0, 1},
                           Empty{"no destination rows", source, 2, 1, 4, 0},
                           Empty{"no source columns", source, 0, 1, 4, 1},
                           Empty{"negative source rows", source, 2, -1, 4, 1},
                           Empty{"no source", nullptr, 2, 1, 4, 1}}) {
        std::uint32_t kept[4] = {0xDEADBEEFu, 0xDEADBEEFu, 0xDEADBEEFu, 0xDEADBEEFu};
        ResamplePixels(e.from, 2, 2, e.sw, e.sh, kept, 4, e.dw, e.dh);
        for (const std::uint32_t pixel : kept)
            EXPECT_EQ(pixel, 0xDEADBEEFu) << e.what;
    }
}

TEST(ResampleTest, StackedFramesNeverReadIntoTheNextFrame) {
    // Two frames 2 x 2 stacked: rows 0-1 white, rows 2-3 black.
    PixKit_MemBitmap source(2, 4);
    PixKit_Fill(&source, 0u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            source.Bits()[y * source.RowSpan() + x] = 0xFFFFFFFFu;
    PixKit_MemBitmap destination(4, 4 * 2 + 2);
    ResampleFrames(&source, &destination, 2, false);
    // Frame 1's last row blends with 0 (beyond the frame), not with frame 2.
    EXPECT_EQ(destination.Bits()[3 * destination.RowSpan() + 0], 0x7F7F7F7Fu);
    EXPECT_EQ(destination.Bits()[0], 0xFFFFFFFFu);
    // Frame 2 starts at row trunc(10 x 1 / 2 + 0.5) = 5 and is black.
    EXPECT_EQ(destination.Bits()[5 * destination.RowSpan()], 0u);
}

TEST(PictureFixturesTest, PictureFixturesAreReproducible) {
    const testsupport::TemporaryFolder folder("editor-fixtures");
    const testsupport::CommandResult run =
        testsupport::RunCommand(testsupport::WithArguments(testsupport::ShellQuoted(PICTURE_FIXTURES),
                                                           {folder.Path().string()}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* name : {"backdrop.png", "knob-bkg.png", "button.png", "q-select.png", "row.png"}) {
        EXPECT_EQ(testsupport::FileBytes(folder / name),
                  testsupport::FileBytes(std::filesystem::path(EDITOR_TEST_DATA) / name))
            << name;
    }
}
