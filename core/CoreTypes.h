#pragma once
// Small records and enumerations shared by the plug-in object, its wrappers
// and the plug-in class.
#include <cstdint>

// Who changed a parameter, as passed to IEffectBase::ParameterChanged.
enum class ChangeSource : std::int32_t {
    Host = 1,         // automation or a host-side set
    StateRestore = 2, // a saved state or preset was applied
    Editor = 3,       // the user moved a control
    Plugin = 4,       // the plug-in itself (automatic input level, output link)
};

// The plug-in format hosting the object, fixed at construction.
enum class FormatApi : std::int32_t { Vst3 = 1, Aax = 4 };

// One legal channel configuration.
struct IChannelPair {
    std::int32_t inputs;
    std::int32_t outputs;
};

// The host's transport, filled by the wrappers' IEffectBase::HostTransport.
struct ITransportInfo {
    double tempo = 0.0;             // beats per minute
    double samplePosition = 0.0;
    double quarterNotePosition = 0.0;
    double lastBarPosition = 0.0;   // in quarter notes
    double cycleStart = 0.0;        // in quarter notes
    double cycleEnd = 0.0;          // in quarter notes
    std::int32_t numerator = 4;
    std::int32_t denominator = 4;
    bool playing = false;
    bool cycling = false;
};

// One short MIDI message with its frame offset in the block.
struct IMidiMessage {
    std::int32_t offset = 0;
    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
};

// Four characters packed into an int32, the first in the most significant
// byte: FourCharCode("VLT7") is 0x564C5437.
constexpr std::int32_t FourCharCode(const char (&text)[5]) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24 |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16 |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8 |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])));
}
