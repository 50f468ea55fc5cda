// IEffectVST3's state stream: the plug-in's state followed by the bypass
// flag; round trips, states without the flag, failing host streams, and
// corrupt or random streams.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "WrapperHost.h"

namespace wrappertest {
namespace {

// Gain's index, used both as a host ParamID and as a ParameterAt index.
constexpr ParamID kGain = TestVst3Effect::Gain;

using Bytes = std::vector<unsigned char>;

// The ASSERT stops at the first non-finite value. Each finite value must then lie within Min to
// Max inclusive.
void ExpectParametersSane(const TestVst3Effect& effect, const std::string& what) {
    for (std::int32_t i = 0; i < TestVst3Effect::kParameterCount; ++i) {
        const IParameter* parameter = effect.ParameterAt(i);
        ASSERT_TRUE(std::isfinite(parameter->Value())) << what << " parameter " << i;
        EXPECT_GE(parameter->Value(), parameter->Min()) << what << " parameter " << i;
        EXPECT_LE(parameter->Value(), parameter->Max()) << what << " parameter " << i;
    }
}

// Writes a 32-bit value in native byte order at a byte offset. The caller must keep at + 4 within
// the vector's size.
void PutInt32(Bytes& bytes, std::size_t at, std::int32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

// The fixture queues normalized values of 0.75 for gain, 1.0 for Mode and 1.0 for bypass, and
// processes one 16-sample block so they take effect. It then saves the reference stream that every
// test compares against. Later checks show those values as gain 12.0, Mode 2.0 and bypass on.
class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Start();
        // A state that differs from the defaults, bypassed.
        host.Queue(kGain, 0.75);
        host.Queue(TestVst3Effect::Mode, 1.0);
        host.Queue(IEffectVST3::kBypassId, 1.0);
        ASSERT_EQ(host.Process32(16), kResultOk);
        saved = host.SaveState();
    }
    WrapperHost host;
    Bytes saved;
};

// The saved stream must equal the plugin's own serialized chunk followed by four more bytes. With
// bypass on, those last four bytes read 1, 0, 0, 0.
TEST_F(StateTest, StreamIsThePluginStateThenTheBypassFlag) {
    IStateChunk chunk;
    ASSERT_TRUE(host.Effect().SerializeState(chunk));
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(chunk.Length()) + 4);
    EXPECT_EQ(std::memcmp(saved.data(), chunk.Bytes(), static_cast<std::size_t>(chunk.Length())), 0);
    const Bytes flag(saved.end() - 4, saved.end());
    EXPECT_EQ(flag, (Bytes{1, 0, 0, 0}));
    // Longer than one 128-byte read.
    EXPECT_GT(saved.size(), 128u);
}

// Restoring into a fresh instance applies gain 12.0, Mode 2.0 and bypass. It counts one
// state-restore change per parameter and saves back byte-identical bytes.
TEST_F(StateTest, RoundTripRestoresParametersAndBypassInAnotherInstance) {
    WrapperHost other;
    other.Start();
    other.Effect().ClearChanges();
    ASSERT_EQ(other.RestoreState(saved), kResultOk);
    EXPECT_DOUBLE_EQ(other.Effect().ParameterAt(kGain)->Value(), 12.0);
    EXPECT_EQ(other.Effect().ParameterAt(TestVst3Effect::Mode)->Value(), 2.0);
    EXPECT_TRUE(other.Effect().Bypassed());
    EXPECT_EQ(other.Effect().ChangesOfSource(ChangeSource::StateRestore), TestVst3Effect::kParameterCount);
    EXPECT_EQ(other.SaveState(), saved);

    // The controller's calls read the same stream.
    WrapperHost third;
    third.Start();
    vst3layer::MemoryStream stream(saved);
    ASSERT_EQ(third.Controller()->setComponentState(&stream), kResultOk);
    EXPECT_TRUE(third.Effect().Bypassed());
    // setComponentState consumed the stream, so it is rewound before the controller's setState
    // reads it again.
    stream.rewind();
    ASSERT_EQ(third.Controller()->setState(&stream), kResultOk);
    vst3layer::MemoryStream out;
    // The controller's getState must write back exactly the saved bytes.
    ASSERT_EQ(third.Controller()->getState(&out), kResultOk);
    EXPECT_EQ(out.bytes(), saved);
}

TEST_F(StateTest, StateWithoutAValidFlagIsRefusedWhole) {
    // A state cut before its bypass flag, or with a flag that is neither 0
    // nor 1, is refused and changes nothing, however well its start reads.
    Bytes badFlag = saved;
    // Only the first byte of the flag is changed, so the flag reads 7 on any byte order.
    badFlag[badFlag.size() - 4] = 7;
    // The cases are the state without its flag, the flag missing one byte, and the flag 7.
    const Bytes cases[] = {Bytes(saved.begin(), saved.end() - 4), Bytes(saved.begin(), saved.end() - 1), badFlag};
    for (const Bytes& bytes : cases) {
        WrapperHost other;
        other.Start();
        const double gainBefore = other.Effect().ParameterAt(kGain)->Value();
        EXPECT_EQ(other.RestoreState(bytes), kResultFalse) << bytes.size();
        EXPECT_DOUBLE_EQ(other.Effect().ParameterAt(kGain)->Value(), gainBefore) << bytes.size();
        // The fresh instance's gain must differ from the saved 12.0, or the unchanged value would
        // prove nothing.
        EXPECT_NE(gainBefore, 12.0);
        EXPECT_FALSE(other.Effect().Bypassed());
    }
}

// For a generic host name a failed read ends the restore with kResultFalse and nothing applied.
// For the other named host, the bytes the read delivered are used despite the failure, so gain and
// bypass are applied.
TEST_F(StateTest, FailedReadsEndTheStreamExceptForWaveLab) {
    // A stream whose reads deliver their bytes but answer failure.
    class ComplainingStream : public vst3layer::MemoryStream {
    public:
        using MemoryStream::MemoryStream;
        tresult read(void* buffer, int32 n, int32* got) override {
            // The base read still copies the bytes and sets got before the override answers
            // failure.
            MemoryStream::read(buffer, n, got);
            return kResultFalse;
        }
    };
    struct Case {
        const char* hostName;
        tresult result;
        bool bypassed;
        double gain;
    };
    const Case cases[] = {{"Test Host", kResultFalse, false, 0.0}, {"WaveLab Pro 11", kResultOk, true, 12.0}};
    for (const Case& c : cases) {
        WrapperHost other(c.hostName);
        other.Start();
        ComplainingStream stream(saved);
        EXPECT_EQ(other.Component()->setState(&stream), c.result) << c.hostName;
        EXPECT_EQ(other.Effect().Bypassed(), c.bypassed) << c.hostName;
        EXPECT_DOUBLE_EQ(other.Effect().ParameterAt(kGain)->Value(), c.gain) << c.hostName;
    }
    // A stream that breaks off inside the flag: the state is there, the flag is not.
    WrapperHost other;
    other.Start();
    vst3layer::MemoryStream stream(saved);
    // Reads fail from two bytes before the end, so the last two flag bytes never arrive. Bypass
    // stays off and every value stays within range.
    stream.failReadsFrom(static_cast<std::int64_t>(saved.size()) - 2);
    EXPECT_EQ(other.Component()->setState(&stream), kResultFalse);
    EXPECT_FALSE(other.Effect().Bypassed());
    ExpectParametersSane(other.Effect(), "broken off");
}

// A stream that accepts no bytes makes getState answer kResultFalse. A null stream gives
// kInvalidArgument for both getState and setState.
TEST_F(StateTest, WriteFailureIsNotReportedAsSuccess) {
    class RefusingStream : public vst3layer::MemoryStream {
    public:
        tresult write(void*, int32, int32* written) override {
            if (written != nullptr)
                *written = 0;
            return kResultFalse;
        }
    } refusing;
    EXPECT_EQ(host.Component()->getState(&refusing), kResultFalse);
    EXPECT_EQ(host.Component()->getState(nullptr), kInvalidArgument);
    EXPECT_EQ(host.Component()->setState(nullptr), kInvalidArgument);
}

// Each case restores into a fresh, unbypassed instance. Afterwards every value must be in range,
// and the instance's own saved state must restore with kResultOk. The offsets used assume a count
// word at 0, one 8-byte value per parameter from offset 4, then a length word.
TEST_F(StateTest, CorruptStreamsGiveADefinedResult) {
    const std::size_t stateSize = saved.size() - 4;
    struct Case {
        std::string name;
        Bytes bytes;
        tresult result;
        bool bypassAfter; // starting from "not bypassed"
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, kResultFalse, false});
    // The cuts fall inside the count word (1 and 3), just after it (4), in the values (50), at
    // 128, one byte short of the flag, and two bytes into the flag.
    for (std::size_t cut : {std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{50}, std::size_t{128},
                            stateSize - 1, stateSize + 2})
        cases.push_back({"truncated at " + std::to_string(cut), Bytes(saved.begin(), saved.begin() + cut), kResultFalse,
                         false});
    {
        Bytes b = saved;
        PutInt32(b, 0, 0x7FFFFFF0); // a larger count reads only the parameters there are
        cases.push_back({"count word far beyond the end", b, kResultOk, true});
    }
    {
        Bytes b = saved;
        // The word right after the last value is written at offset 4 + 8 × kParameterCount.
        PutInt32(b, 4 + 8 * TestVst3Effect::kParameterCount, 0x7FFFFFF0); // the note's length word
        cases.push_back({"length word far beyond the end", b, kResultFalse, false});
    }
    {
        Bytes b = saved;
        PutInt32(b, 4 + 8 * TestVst3Effect::kParameterCount, -5);
        cases.push_back({"negative length word", b, kResultFalse, false});
    }
    {
        Bytes b = saved;
        PutInt32(b, b.size() - 4, 7);
        cases.push_back({"flag neither 0 nor 1", b, kResultFalse, false});
    }
    {
        Bytes b = saved;
        b.insert(b.end(), {1, 2, 3, 4, 5});
        cases.push_back({"trailing bytes after the flag", b, kResultOk, true});
    }
    {
        Bytes b = saved;
        const double nan = std::nan("");
        const double huge = 1e300;
        // The first two values become NaN and 1e300. The state is still accepted, and
        // ExpectParametersSane shows that neither is left non-finite or out of range.
        std::memcpy(b.data() + 4, &nan, 8);
        std::memcpy(b.data() + 12, &huge, 8);
        cases.push_back({"values not finite or out of range", b, kResultOk, true});
    }
    // 300 bytes of 0xA5 are refused. 300 zero bytes are accepted and leave bypass off.
    cases.push_back({"garbage", Bytes(300, 0xA5), kResultFalse, false});
    cases.push_back({"zeros", Bytes(300, 0x00), kResultOk, false});

    for (const Case& c : cases) {
        WrapperHost other;
        other.Start();
        EXPECT_EQ(other.RestoreState(c.bytes), c.result) << c.name;
        EXPECT_EQ(other.Effect().Bypassed(), c.bypassAfter) << c.name;
        ExpectParametersSane(other.Effect(), c.name);
        // The instance still saves a state that round-trips.
        const Bytes again = other.SaveState();
        // The instance's own saved state must restore after any of the cases above.
        EXPECT_EQ(other.RestoreState(again), kResultOk) << c.name;
    }
    // None of that touched the first instance.
    EXPECT_EQ(host.SaveState(), saved);
}

TEST_F(StateTest, RandomBytesNeverLeaveAParameterOutOfRange) {
    // The fixed seed makes every round repeatable. One instance is reused, so each round starts
    // from whatever the last restore left.
    std::mt19937 random(20240601);
    WrapperHost other;
    other.Start();
    for (int round = 0; round < 300; ++round) {
        Bytes bytes;
        // Every third round spoils 1 + round % 5 bytes of the valid state; for example, round 3
        // spoils 4 bytes. The other rounds use random bytes of length 0 to 599.
        if (round % 3 == 0) {
            bytes = saved; // a valid state with a few bytes spoilt
            for (int k = 0; k < 1 + round % 5; ++k)
                bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
        } else {
            bytes.resize(random() % 600);
            for (auto& byte : bytes)
                byte = static_cast<unsigned char>(random());
        }
        const bool before = other.Effect().Bypassed();
        const tresult result = other.RestoreState(bytes);
        // Only kResultOk or kResultFalse is allowed. A refusal must leave bypass as it was, and
        // every round must leave all values in range.
        ASSERT_TRUE(result == kResultOk || result == kResultFalse) << round;
        if (result == kResultFalse) {
            EXPECT_EQ(other.Effect().Bypassed(), before) << round;
        }
        ExpectParametersSane(other.Effect(), "round " + std::to_string(round));
    }
}

// Zero padding after the flag is accepted as trailing bytes. One byte over kMaxStateBytes is
// refused before any parameter changes. A stream exactly at the cap is read and restores gain
// 12.0.
TEST_F(StateTest, StreamLongerThanTheCapIsRefusedUnchanged) {
    WrapperHost other;
    other.Start();
    Bytes huge = saved;
    huge.resize(static_cast<std::size_t>(IEffectVST3::kMaxStateBytes) + 1, 0);
    other.Effect().ClearChanges();
    EXPECT_EQ(other.RestoreState(huge), kResultFalse);
    EXPECT_EQ(other.Effect().ChangesOfSource(ChangeSource::StateRestore), 0);
    EXPECT_EQ(other.Effect().ParameterAt(kGain)->Value(), 0.0);
    // Exactly at the cap is still read.
    huge.resize(static_cast<std::size_t>(IEffectVST3::kMaxStateBytes));
    EXPECT_EQ(other.RestoreState(huge), kResultOk);
    EXPECT_DOUBLE_EQ(other.Effect().ParameterAt(kGain)->Value(), 12.0);
}

TEST_F(StateTest, AStateThePluginCannotReadChangesNoValue) {
    // The plug-in's reader applies a cut parameter chunk in part; the
    // wrapper puts every value back and refuses the state.
    WrapperHost other;
    other.Start();
    std::vector<double> before;
    for (std::int32_t i = 0; i < TestVst3Effect::kParameterCount; ++i)
        before.push_back(other.Effect().ParameterAt(i)->Value());
    // 4 + 8 × 2 + 3 = 23 bytes: the count word, two full values and three bytes of a third.
    const Bytes cut(saved.begin(), saved.begin() + 4 + 8 * 2 + 3); // count, two values, part of a third
    // Both entry points run on the same instance. After each, every value must equal its value
    // from before the first attempt and bypass must stay off.
    for (bool controller : {false, true}) {
        vst3layer::MemoryStream stream(cut);
        EXPECT_EQ(controller ? other.Controller()->setComponentState(&stream) : other.Component()->setState(&stream),
                  kResultFalse);
        for (std::int32_t i = 0; i < TestVst3Effect::kParameterCount; ++i)
            EXPECT_EQ(other.Effect().ParameterAt(i)->Value(), before[static_cast<std::size_t>(i)]) << i;
        EXPECT_FALSE(other.Effect().Bypassed());
    }
}

} // namespace
} // namespace wrappertest
