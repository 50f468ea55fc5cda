#pragma once
// Compile-time values of the AAX effect description.
#include <cstdint>
#include <iterator>

#include "aaxlayer/AAX.h"

namespace aax_description {

// Type codes of the channel configuration at position k (0 or 1).
struct TypeCodes {
    AAX_CTypeID native;
    AAX_CTypeID audioSuite;
};
inline constexpr TypeCodes kTypeCodes[] = {
    {0x45464E31u, 0x45464131u}, // EFN1, EFA1
    {0x45464E32u, 0x45464132u}, // EFN2, EFA2
};
inline constexpr auto kTypeCodeRows = static_cast<std::int32_t>(std::size(kTypeCodes));

// The stem format of a channel count; 0 or above 8: no format.
constexpr AAX_EStemFormat StemFormatFor(std::int32_t channels) {
    switch (channels) {
    case 1: return AAX_eStemFormat_Mono;
    case 2: return AAX_eStemFormat_Stereo;
    case 3: return AAX_eStemFormat_LCR;
    case 4: return AAX_eStemFormat_Quad;
    case 5: return AAX_eStemFormat_5_0;
    case 6: return AAX_eStemFormat_5_1;
    case 7: return AAX_eStemFormat_6_1;
    case 8: return AAX_eStemFormat_7_1_DTS;
    default: return AAX_eStemFormat_None;
    }
}

} // namespace aax_description

class AAX_ICollection;

namespace aax_description {

// What GetEffectDescriptions describes; tests pass other texts.
struct EffectTexts {
    const char* effectNames;          // names, each ended by a line feed
    const char* manufacturerNames;    // as above
    const char* channelConfiguration; // blank-separated "%d-%d" items
    const char* effectId;
    std::uint32_t category;
    std::uint32_t packageVersion;
    AAX_CTypeID manufacturerCode;
    AAX_CTypeID productCode;
};

// The effect's description on the collection: names, category, one
// component per readable channel-configuration item (printing its inputs
// line), the two creation procedures, and the effect itself when every
// result so far was AAX_SUCCESS; then the manufacturer names and the package
// version. Answers the OR of the counted results (AAX_ERROR_NULL_OBJECT when
// the collection gives no descriptor). Items past the type-code table's rows
// describe no component.
AAX_Result DescribeEffect(AAX_ICollection& collection, const EffectTexts& texts);

} // namespace aax_description
