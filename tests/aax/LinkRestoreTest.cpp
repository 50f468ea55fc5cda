// A saved Output Gain survives the chunk round trip while "Link output to
// input" is on: the loaded project plays as saved, and the host does not see
// it as modified right after loading.
#include "AaxPluginFixture.h"
#include "ParameterIndex.h"

namespace {

using namespace aaxtest;
using aaxhost::HostChunk;

// Host updates that leave Output Gain apart from -Input Gain with the link on
// (host automation never moves the linked gain). Identifiers are index + 1:
// "12" Input Gain, "13" Output Gain, both -30 to +30 dB.
struct GainsApart {
    const char* what;
    double inputNormalised;
    double outputNormalised;
    double inputDb;
    double outputDb;
};

TEST_F(AaxPluginTest, AChunkSavedWithTheLinkOnRestoresTheSavedOutputGain) {
    const GainsApart cases[] = {
        {"output set on its own", 0.5, 0.4, 0, -6},
        {"input automated, output left", 0.7, 0.5, 12, 0},
        {"both moved", 0.6, 0.25, 6, -15},
    };
    for (const GainsApart& c : cases) {
        SCOPED_TRACE(c.what);
        auto source = Make(AAX_eStemFormat_Stereo);
        AAX_IEffectParameters& params = source->Effect();
        ASSERT_EQ(params.UpdateParameterNormalizedValue("12", c.inputNormalised, AAX_eUpdateSource_Automation),
                  AAX_SUCCESS);
        ASSERT_EQ(params.UpdateParameterNormalizedValue("13", c.outputNormalised, AAX_eUpdateSource_Automation),
                  AAX_SUCCESS);
        const ZarvikVeltaro& saved = Plugin(*source);
        ASSERT_EQ(saved.ParameterAt(Index(ParameterIndex::LinkOutputToInput))->Value(), 1.0);
        ASSERT_DOUBLE_EQ(saved.ParameterAt(Index(ParameterIndex::InputGain))->Value(), c.inputDb);
        ASSERT_DOUBLE_EQ(saved.ParameterAt(Index(ParameterIndex::OutputGain))->Value(), c.outputDb);
        HostChunk chunk;
        ASSERT_EQ(source->SaveChunk(0, chunk), AAX_SUCCESS);

        auto target = Make(AAX_eStemFormat_Stereo);
        ASSERT_EQ(target->RestoreChunk(chunk), AAX_SUCCESS);
        const ZarvikVeltaro& restored = Plugin(*target);
        for (const ParameterIndex p : {ParameterIndex::InputGain, ParameterIndex::OutputGain}) {
            EXPECT_EQ(restored.ParameterAt(Index(p))->Value(), saved.ParameterAt(Index(p))->Value())
                << restored.ParameterAt(Index(p))->Name();
        }
        double hostOutput = -1.0;
        ASSERT_EQ(target->Effect().GetParameterNormalizedValue("13", &hostOutput), AAX_SUCCESS);
        EXPECT_DOUBLE_EQ(hostOutput, c.outputNormalised);
        bool equal = false;
        ASSERT_EQ(target->CompareChunk(chunk, equal), AAX_SUCCESS);
        EXPECT_TRUE(equal) << "the project reads as modified right after loading";
    }
}

// A saved value that no normalised position gives exactly (a state written
// by another build, or typed in the editor) comes back to the bit: the host
// echoes the normalised values the restore sends it, and that echo must not
// move a value that already sits at that position.
TEST_F(AaxPluginTest, AChunkRestoresValuesBetweenNormalisedPositionsToTheBit) {
    struct Saved {
        ParameterIndex index;
        double value;
    };
    const Saved values[] = {{ParameterIndex::Eq1Gain, 7.3},
                            {ParameterIndex::LowShelfGain, -4.7},
                            {ParameterIndex::InputGain, 1.1},
                            {ParameterIndex::OutputGain, -2.9},
                            {ParameterIndex::LowShelfFreq, 123.4}};
    auto source = Make(AAX_eStemFormat_Stereo);
    for (const Saved& v : values)
        Plugin(*source).ParameterAt(Index(v.index))->SetValue(v.value);
    HostChunk chunk;
    ASSERT_EQ(source->SaveChunk(0, chunk), AAX_SUCCESS);

    auto target = Make(AAX_eStemFormat_Stereo);
    ASSERT_EQ(target->RestoreChunk(chunk), AAX_SUCCESS);
    for (const Saved& v : values) {
        EXPECT_EQ(Plugin(*target).ParameterAt(Index(v.index))->Value(), v.value)
            << Plugin(*target).ParameterAt(Index(v.index))->Name();
    }
    bool equal = false;
    ASSERT_EQ(target->CompareChunk(chunk, equal), AAX_SUCCESS);
    EXPECT_TRUE(equal) << "the project reads as modified right after loading";
}

} // namespace
