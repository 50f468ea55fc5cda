/*
 * Declares the transport record a host passes with each process call and the interface through
 * which a component names the fields it needs. Most fields mean something only when the matching
 * bit of state is set, for example tempo only with kTempoValid. kPlaying, kCycleActive and
 * kRecording are transport states rather than validity bits.
 */
#pragma once
// The host's transport record handed to process.
#include "vst3layer/interfaces/FUnknown.h"

namespace Steinberg::Vst {

struct Chord {
    // 0xF000 is 61440, beyond int16's maximum of 32767, so the cast is needed to fit it into the
    // int16 enum.
    enum Masks : int16 { kChordMask = 0x0FFF, kReservedMask = static_cast<int16>(0xF000) };

    uint8 keyNote;
    uint8 rootNote;
    // Only the bits under kChordMask (the low 12) carry the chord; the top four are reserved.
    int16 chordMask;
};

struct FrameRate {
    enum FrameRateFlags : uint32 { kPullDownRate = 1 << 0, kDropRate = 1 << 1 };

    uint32 framesPerSecond;
    uint32 flags;
};

// Valid during one process call only.
struct ProcessContext {
    // Bits 0 and 16 have no name here; a state of 0x402 means playing with a valid tempo.
    enum StatesAndFlags : uint32 {
        kPlaying = 1 << 1,
        kCycleActive = 1 << 2,
        kRecording = 1 << 3,
        kSystemTimeValid = 1 << 8,
        kProjectTimeMusicValid = 1 << 9,
        kTempoValid = 1 << 10,
        kBarPositionValid = 1 << 11,
        kCycleValid = 1 << 12,
        kTimeSigValid = 1 << 13,
        kSmpteValid = 1 << 14,
        kClockValid = 1 << 15,
        kContTimeValid = 1 << 17,
        kChordValid = 1 << 18,
    };

    uint32 state;
    double sampleRate;
    TSamples projectTimeSamples;
    int64 systemTime;               // nanoseconds
    TSamples continousTimeSamples;  // spelled as the interface spells it
    TQuarterNotes projectTimeMusic;
    TQuarterNotes barPositionMusic;
    TQuarterNotes cycleStartMusic;
    TQuarterNotes cycleEndMusic;
    double tempo;                   // beats per minute
    int32 timeSigNumerator;
    int32 timeSigDenominator;
    Chord chord;
    int32 smpteOffsetSubframes;     // 1/80 of a frame
    FrameRate frameRate;
    int32 samplesToNextClock;
};

// Asked once between initialize and setActive; answers the flags below.
class IProcessContextRequirements : public FUnknown {
public:
    // The answer ORs the needed bits together, for example kNeedTempo | kNeedTimeSignature = 0x40
    // | 0x80 = 0xC0.
    enum Flags : uint32 {
        kNeedSystemTime = 1 << 0,
        kNeedContinousTimeSamples = 1 << 1,
        kNeedProjectTimeMusic = 1 << 2,
        kNeedBarPositionMusic = 1 << 3,
        kNeedCycleMusic = 1 << 4,
        kNeedSamplesToNextClock = 1 << 5,
        kNeedTempo = 1 << 6,
        kNeedTimeSignature = 1 << 7,
        kNeedChord = 1 << 8,
        kNeedFrameRate = 1 << 9,
        kNeedTransportState = 1 << 10,
    };

    virtual uint32 getProcessContextRequirements() = 0;

    static constexpr Uid iid = makeUid(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);

protected:
    ~IProcessContextRequirements() = default;
};

} // namespace Steinberg::Vst
