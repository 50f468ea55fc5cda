#pragma once
// Basic types and result codes of the VST 3 binary interface on Linux x86-64.
//
// Every width here is fixed by the interface: hosts compiled against the
// original headers pass these values through the same registers and struct
// offsets, so a change of any type breaks binary compatibility.
#include <cstdint>

namespace Steinberg {

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;

using tresult = int32;
// Interface booleans are one byte (not C++ bool): 0 false, anything else true.
using TBool = uint8;
using char8 = char;
using char16 = char16_t;
using tchar = char16;
using FIDString = const char8*;
// A 16-byte class or interface identifier; as a parameter it decays to a pointer.
using TUID = char8[16];
using UCoord = int32;
using TSize = int64;
using TPtrInt = uint64;

// Result codes of the Linux and macOS build of the interface (not the Windows
// COM values). Yes/no queries answer "yes" with kResultTrue (0) and "no" with
// kResultFalse (1).
enum : tresult {
    kNoInterface = -1,
    kResultOk = 0,
    kResultTrue = 0,
    kResultFalse = 1,
    kInvalidArgument = 2,
    kNotImplemented = 3,
    kInternalError = 4,
    kNotInitialized = 5,
    kOutOfMemory = 6,
};

namespace Vst {

using TChar = char16;
// 128 UTF-16 code units; texts handed to a host always end with a 0 unit.
using String128 = TChar[128];
using CString = const char8*;
// Parameter identifier: plug-ins use 0 .. 0x7FFFFFFF, the upper half belongs to hosts.
using ParamID = uint32;
// Normalised parameter value, 0 to 1.
using ParamValue = double;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using Sample32 = float;
using Sample64 = double;
using SampleRate = double;
using TSamples = int64;
using TQuarterNotes = double;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;
using KnobMode = int32;
using CtrlNumber = int16;
using ColorSpec = uint32;

constexpr ParamID kNoParamId = 0xFFFFFFFFu;

} // namespace Vst
} // namespace Steinberg
