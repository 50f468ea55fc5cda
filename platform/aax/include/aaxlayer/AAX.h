#pragma once
// Basic types, result codes and constants shared by both sides of the AAX
// boundary: the plug-in module and the host that loads it.
//
// Both sides are compiled from these headers with the same compiler, so the
// interfaces below are plain C++ classes with virtual operations.
#include <cstdint>
#include <string>

using AAX_Result = std::int32_t;
// Four-character codes: the first character in the most significant byte.
using AAX_CTypeID = std::uint32_t;
// Parameter identifiers are texts; the empty text is a valid identifier.
using AAX_CParamID = const char*;
// Index of a field in a component's render context (one pointer-sized slot each).
using AAX_CFieldIndex = std::int32_t;
using AAX_CString = std::string;

inline constexpr AAX_Result AAX_SUCCESS = 0;
inline constexpr AAX_Result AAX_ERROR_INVALID_PARAMETER_ID = -20001;
inline constexpr AAX_Result AAX_ERROR_NULL_OBJECT = -20004;
inline constexpr AAX_Result AAX_ERROR_INVALID_CHUNK_INDEX = -20006;
inline constexpr AAX_Result AAX_ERROR_INVALID_CHUNK_ID = -20007;
// A value the effect cannot work with (e.g. a sample rate it does not support).
inline constexpr AAX_Result AAX_ERROR_INVALID_ARGUMENT = -20011;

// Stem formats: format number in the upper 16 bits, channel count in the lower.
using AAX_EStemFormat = std::int32_t;
constexpr AAX_EStemFormat AAX_STEM_FORMAT(std::int32_t format, std::int32_t channels) {
    return static_cast<AAX_EStemFormat>(static_cast<std::uint32_t>(format) << 16 |
                                        (static_cast<std::uint32_t>(channels) & 0xFFFFu));
}
constexpr std::int32_t AAX_STEM_FORMAT_CHANNEL_COUNT(AAX_EStemFormat format) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(format) & 0xFFFFu);
}
inline constexpr AAX_EStemFormat AAX_eStemFormat_Mono = AAX_STEM_FORMAT(0, 1);
inline constexpr AAX_EStemFormat AAX_eStemFormat_Stereo = AAX_STEM_FORMAT(1, 2);
inline constexpr AAX_EStemFormat AAX_eStemFormat_LCR = AAX_STEM_FORMAT(2, 3);
inline constexpr AAX_EStemFormat AAX_eStemFormat_Quad = AAX_STEM_FORMAT(4, 4);
inline constexpr AAX_EStemFormat AAX_eStemFormat_5_0 = AAX_STEM_FORMAT(5, 5);
inline constexpr AAX_EStemFormat AAX_eStemFormat_5_1 = AAX_STEM_FORMAT(6, 6);
inline constexpr AAX_EStemFormat AAX_eStemFormat_6_1 = AAX_STEM_FORMAT(8, 7);
inline constexpr AAX_EStemFormat AAX_eStemFormat_7_1_DTS = AAX_STEM_FORMAT(12, 8);
// No format: format number -100, no channels.
inline constexpr AAX_EStemFormat AAX_eStemFormat_None = AAX_STEM_FORMAT(-100, 0);

// Properties of a component's process procedure.
enum AAX_EProperty : std::int32_t {
    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_LatencyContribution = 56,
    AAX_eProperty_CanBypass = 60,
    AAX_eProperty_UsesClientGUI = 151,
};

enum AAX_EMIDINodeType : std::int32_t {
    AAX_eMIDINodeType_LocalInput = 0,
    AAX_eMIDINodeType_LocalOutput = 1,
    AAX_eMIDINodeType_Global = 2,
    AAX_eMIDINodeType_Transport = 3,
};

enum AAX_EParameterType : std::int32_t {
    AAX_eParameterType_Discrete = 0,
    AAX_eParameterType_Continuous = 1,
};

// Where a parameter update comes from.
enum AAX_EUpdateSource : std::int32_t {
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,  // the plug-in asked through SetParameterNormalizedValue
    AAX_eUpdateSource_Chunk = 2,
    AAX_eUpdateSource_Delay = 3,
    AAX_eUpdateSource_Automation = 4, // the host's automation playback
};

enum AAX_EPlugInCategory : std::uint32_t {
    AAX_ePlugInCategory_None = 0,
    AAX_ePlugInCategory_EQ = 1,
    AAX_ePlugInCategory_Dynamics = 2,
};

// A size or position of a view, vertical first.
struct AAX_Point {
    float vert = 0.0f;
    float horz = 0.0f;
};

// The value 'none', which leaves an AudioSuite code undeclared.
inline constexpr AAX_CTypeID AAX_CTypeID_None = 0x6E6F6E65u;
