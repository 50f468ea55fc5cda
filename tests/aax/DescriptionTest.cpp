// The effect description the host reads when it registers the plug-in.
#include <cstring>

#include "AaxPluginFixture.h"
#include "EffectDescription.h"
#include "ModuleEntry.h"
#include "ProductDescription.h"

namespace {

using namespace aaxtest;
using aaxhost::FieldKind;

// The fixture's effect is the one the plug-in describes for a host. The names come from
// line-feed-ended texts, one name each, and the package version must agree with product::kVersion.
// Each channel-configuration item gives one component with identical properties apart from its
// stem format and plug-in IDs.
TEST_F(AaxPluginTest, DescriptionNamesCodesAndTheInputsLines) {
    EXPECT_EQ(effect->Names(), std::vector<std::string>{"ZarvikVeltaro"});
    EXPECT_EQ(collection.PackageNames(), std::vector<std::string>{"ZarvikVeltaro"});
    EXPECT_EQ(collection.ManufacturerNames(), std::vector<std::string>{"Zarvik"});
    EXPECT_EQ(effect->Categories(), std::vector<std::uint32_t>{1});
    EXPECT_EQ(collection.PackageVersion(), 0x20102u);
    // One description of the product: the version is the project's, as the plug-in reports it.
    EXPECT_EQ(collection.PackageVersion(), static_cast<std::uint32_t>(product::kVersion));
    EXPECT_EQ(ZarvikVeltaro::kVersionText, std::string(product::kVersionText));
    // descriptionOutput holds what describing the effect printed: one inputs line per
    // configuration item, in item order.
    EXPECT_EQ(descriptionOutput, "***** inputs 1 *****\n***** inputs 2 *****\n");
    // Both creation proc pointers must be registered, or a host could make neither the parameters
    // object nor the editor glue.
    EXPECT_NE(effect->ProcPtr(kAAX_ProcPtrID_Create_EffectParameters), nullptr);
    EXPECT_NE(effect->ProcPtr(kAAX_ProcPtrID_Create_EffectGUI), nullptr);

    struct Expected {
        AAX_EStemFormat stem;
        std::int32_t native;
        std::int32_t audioSuite;
    };
    // Row k is component k. The stems 0x1 and 0x10002 are what StemFormatFor returns for 1 and 2
    // channels. The native and AudioSuite IDs differ between rows, so each component has IDs of
    // its own.
    const Expected rows[] = {{0x1, 0x45464E31, 0x45464131}, {0x10002, 0x45464E32, 0x45464132}};
    ASSERT_EQ(effect->Components().size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const auto& component = *effect->Components()[k];
        const auto& p = component.Properties();
        EXPECT_EQ(p.ValueOr(AAX_eProperty_InputStemFormat, 0), rows[k].stem);
        EXPECT_EQ(p.ValueOr(AAX_eProperty_OutputStemFormat, 0), rows[k].stem);
        EXPECT_EQ(p.ValueOr(AAX_eProperty_PlugInID_Native, 0), rows[k].native);
        EXPECT_EQ(p.ValueOr(AAX_eProperty_PlugInID_AudioSuite, 0), rows[k].audioSuite);
        EXPECT_EQ(p.ValueOr(AAX_eProperty_ManufacturerID, 0), 0x5A76526B); // ZvRk
        EXPECT_EQ(p.ValueOr(AAX_eProperty_ProductID, 0), 0x564C5437);      // VLT7
        EXPECT_EQ(p.ValueOr(AAX_eProperty_CanBypass, 0), 1);
        // A default of -1 makes a missing latency property fail here instead of reading as zero
        // latency.
        EXPECT_EQ(p.ValueOr(AAX_eProperty_LatencyContribution, -1), 0);
        // The property must not be set at all, which ValueOr with a default of 0 could not tell
        // apart from a stored 0.
        EXPECT_FALSE(p.GetProperty(AAX_eProperty_UsesClientGUI, nullptr));
        // Fields 5, 6 and 9 are 4-byte private-data slots, while field 8 is pointer-sized, so its
        // expected size differs between 32-bit and 64-bit builds.
        for (const AAX_CFieldIndex placeholder : {5, 6, 9}) {
            ASSERT_NE(component.Field(placeholder), nullptr);
            EXPECT_EQ(component.Field(placeholder)->kind, FieldKind::PrivateData);
            EXPECT_EQ(component.Field(placeholder)->size, 4);
        }
        EXPECT_EQ(component.Field(8)->size, static_cast<std::int32_t>(sizeof(void*)));
        EXPECT_EQ(component.Field(7)->kind, FieldKind::MIDINode);
        EXPECT_EQ(component.Field(7)->nodeType, AAX_eMIDINodeType_Transport);
        EXPECT_EQ(component.Field(7)->name, "Transport");
        EXPECT_EQ(component.Field(0)->kind, FieldKind::AudioIn);
        EXPECT_EQ(component.Field(1)->kind, FieldKind::AudioOut);
        EXPECT_EQ(component.Field(3)->kind, FieldKind::BufferLength);
        // Fields 2 and 4 stay undefined, yet the context still counts 10 slots, indices 0 to 9
        // with the gaps included.
        EXPECT_EQ(component.Field(2), nullptr);
        EXPECT_EQ(component.Field(4), nullptr);
        EXPECT_EQ(component.ContextSlotCount(), 10);
    }
}

// A configuration text, the input and output stem formats expected for each component in order,
// and the exact text DescribeEffect prints.
struct ConfigurationCase {
    const char* configuration;
    std::vector<std::pair<AAX_EStemFormat, AAX_EStemFormat>> components;
    const char* printed;
};

class ChannelConfigurations : public ::testing::TestWithParam<ConfigurationCase> {};

TEST_P(ChannelConfigurations, OneComponentPerReadableItem) {
    const ConfigurationCase& c = GetParam();
    aaxhost::HostCollection collection;
    // Only the configuration text varies between cases; the names, manufacturer and identifier are
    // fixed, so the effect is always found under "id".
    const aax_description::EffectTexts texts{"A\n", "M\n", c.configuration, "id", 1, 1, 1, 2};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(aax_description::DescribeEffect(collection, texts), AAX_SUCCESS);
    // Every item that parses prints its line, even one that gets no component, as in the last
    // case.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed);
    const auto* effect = collection.Effect("id");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->Components().size(), c.components.size());
    for (std::size_t k = 0; k < c.components.size(); ++k) {
        const auto& p = effect->Components()[k]->Properties();
        EXPECT_EQ(p.ValueOr(AAX_eProperty_InputStemFormat, 0), c.components[k].first) << k;
        EXPECT_EQ(p.ValueOr(AAX_eProperty_OutputStemFormat, 0), c.components[k].second) << k;
    }
}

// StemFormatFor returns this for a channel count it has no format for; 0 and 9 both give it.
constexpr AAX_EStemFormat kNone = static_cast<AAX_EStemFormat>(0xFF9C0000u);

// An item reads as inputs-outputs, and text that does not parse between items is skipped ("x",
// "junk"). A side with 0 or 9 channels gets kNone, yet the item still yields a component.
INSTANTIATE_TEST_SUITE_P(
    Items, ChannelConfigurations,
    ::testing::Values(ConfigurationCase{"0-2", {{0x1, 0x10002}}, "***** inputs 1 *****\n"},
                      ConfigurationCase{"2-0", {{0x10002, kNone}}, "***** inputs 2 *****\n"},
                      ConfigurationCase{"9-9", {{kNone, kNone}}, "***** inputs 9 *****\n"},
                      ConfigurationCase{"x 1-1  junk 2-2", {{0x1, 0x1}, {0x10002, 0x10002}},
                                        "***** inputs 1 *****\n***** inputs 2 *****\n"},
                      // The type-code table has two rows: a third item gets no component.
                      ConfigurationCase{"1-1 2-2 1-2", {{0x1, 0x1}, {0x10002, 0x10002}},
                                        "***** inputs 1 *****\n***** inputs 2 *****\n***** inputs 1 *****\n"}));

// Each name ends at a line feed, and a last name without one still counts. An empty first line
// ends the list before "One" is read, so "\nOne\n" gives no names at all.
TEST(AaxDescriptionTexts, NamesEndedByLineFeeds) {
    struct Case {
        const char* names;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"One\nTwo\n", {"One", "Two"}}, Case{"\nOne\n", {}}, Case{"One", {"One"}}}) {
        aaxhost::HostCollection collection;
        // The same text goes in as package names and as manufacturer names, so both lists must
        // split it alike.
        const aax_description::EffectTexts texts{c.names, c.names, "", "id", 1, 1, 1, 2};
        ::testing::internal::CaptureStdout();
        // The capture only keeps the inputs lines out of the test log; the printed text is not
        // checked here.
        aax_description::DescribeEffect(collection, texts);
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(collection.PackageNames(), c.expected) << c.names;
        EXPECT_EQ(collection.ManufacturerNames(), c.expected) << c.names;
    }
}

TEST(AaxDescriptionTexts, StemFormatsByChannelCount) {
    // The array index is the channel count: 1 to 8 each map to their own format, while 0 and 9
    // fall outside and map to kNone.
    const AAX_EStemFormat expected[] = {kNone, 0x1, 0x10002, 0x20003, 0x40004, 0x50005, 0x60006, 0x80007, 0xC0008, kNone};
    for (std::int32_t channels = 0; channels <= 9; ++channels)
        EXPECT_EQ(aax_description::StemFormatFor(channels), expected[channels]) << channels;
}

TEST(AaxDescriptionTexts, CollectionWithoutDescriptorsIsRefused) {
    // Every other call reports success, so only the null descriptor can be the cause of the
    // refusal. It must match the result for having no collection at all.
    struct Empty final : AAX_ICollection {
        AAX_IEffectDescriptor* NewDescriptor() noexcept override { return nullptr; }
        AAX_Result AddEffect(const char*, AAX_IEffectDescriptor*) noexcept override { return 0; }
        AAX_Result AddPackageName(const char*) noexcept override { return 0; }
        AAX_Result SetManufacturerName(const char*) noexcept override { return 0; }
        AAX_Result SetPackageVersion(std::uint32_t) noexcept override { return 0; }
    } empty;
    EXPECT_EQ(GetEffectDescriptions(&empty), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(GetEffectDescriptions(nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST(AaxModuleEntry, DllMainKeepsTheHandleForEveryReason) {
    // The marker's address serves as the module handle.
    int marker = 0;
    EXPECT_EQ(DllMain(&marker, DLL_PROCESS_ATTACH, nullptr), 1);
    EXPECT_EQ(ModuleInstanceHandle, &marker);
    // The handle is stored whatever the reason, so a detach with null leaves the global null
    // rather than keeping the earlier one.
    EXPECT_EQ(DllMain(nullptr, DLL_PROCESS_DETACH, nullptr), 1);
    EXPECT_EQ(ModuleInstanceHandle, nullptr);
}

} // namespace
