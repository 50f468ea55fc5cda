// The saved state: the exact JSON record, reading it back by name, and the
// binary fallback.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PluginTestSupport.h"
#include "vst3layer/hosting/MemoryStream.h"

namespace {

using namespace plugintest;

// The default record the serializer must reproduce byte for byte. It has 23 name/value elements in
// the host's parameter order, followed by the version member, for 888 characters in all; the test
// below checks that count with strlen.
const char* const kDefaultText =
    R"({"params":[{"name":"Low Shelf Freq","value":35.0},{"name":"Low Shelf Gain","value":0.0},)"
    R"({"name":"EQ1 Freq","value":150.0},{"name":"EQ1 Gain","value":0.0},{"name":"EQ1 Q","value":1.0},)"
    R"({"name":"EQ2 Freq","value":400.0},{"name":"EQ2 Gain","value":0.0},{"name":"EQ2 Q","value":1.0},)"
    R"({"name":"High Shelf Freq","value":750.0},{"name":"High Shelf Gain","value":0.0},)"
    R"({"name":"High Pass on/off","value":0.0},{"name":"Input Gain","value":0.0},)"
    R"({"name":"Output Gain","value":0.0},{"name":"Analog saturation on/off","value":1.0},)"
    R"({"name":"Saturation amount","value":100.0},{"name":"EQ active","value":1.0},)"
    R"({"name":"Analog noise on/off","value":1.0},{"name":"Hiss level","value":-100.0},)"
    R"({"name":"Auto input level","value":0.0},{"name":"Link output to input","value":1.0},)"
    R"({"name":"Low Pass Freq.","value":20000.0},{"name":"High Pass Freq.","value":39.0},)"
    R"({"name":"Readouts","value":0.0}],"version":"2.1.2"})";

// Every parameter finite and inside its range.
void ExpectAllInRange(ZarvikVeltaro& plugin) {
    // Walks the parameters by index through ParameterAt, so it covers whatever count the instance
    // reports. The range test uses each parameter's own Min and Max, and a failure message names
    // the parameter and its value.
    for (std::int32_t i = 0; i < plugin.ParameterCount(); ++i) {
        const IParameter& p = *plugin.ParameterAt(i);
        EXPECT_TRUE(std::isfinite(p.Value()) && p.Value() >= p.Min() && p.Value() <= p.Max())
            << p.Name() << " = " << p.Value();
    }
}

// Sets every parameter to a distinct in-range value.
void SetDistinctValues(ZarvikVeltaro& plugin) {
    for (std::int32_t i = 0; i < plugin.ParameterCount(); ++i) {
        IParameter& p = *plugin.ParameterAt(i);
        // The fraction of the range is 0.05 + 0.04·i: 0.05 for the first parameter, 0.09 for the
        // second, and 0.93 for the 23rd. Every value therefore lies strictly between Min and Max,
        // and no two are at the same point of their travel.
        p.SetValue(p.Min() + (p.Max() - p.Min()) * (0.05 + 0.04 * i));
    }
}

TEST(ZarvikVeltaroState, DefaultStateIsTheExact892ByteRecord) {
    auto plugin = MakePlugin();
    IStateChunk chunk;
    ASSERT_TRUE(plugin->SerializeState(chunk));
    // 892 is a 4-byte length word plus the 888 characters of kDefaultText.
    ASSERT_EQ(chunk.Length(), 892);
    const std::uint8_t lengthWord[4] = {0x78, 0x03, 0x00, 0x00}; // 888, little-endian
    EXPECT_EQ(std::memcmp(chunk.Bytes(), lengthWord, 4), 0);
    EXPECT_EQ(std::strlen(kDefaultText), 888u);
    EXPECT_EQ(StateText(chunk), kDefaultText);
}

TEST(ZarvikVeltaroState, NumbersAreWrittenInTheLibrarysCompactForm) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole numbers keep a trailing ".0". 1e-05, 1e+15 and 1.5e+16 switch to exponent form with a
    // signed exponent of at least two digits, while 123456789012345.0 stays positional. Negative
    // zero keeps its sign, and NaN and infinity become null.
    const Case cases[] = {
        {35, "35.0"},       {20000, "20000.0"}, {0.1, "0.1"},     {-0.1, "-0.1"},
        {0.30000000000000004, "0.30000000000000004"}, {1e-05, "1e-05"}, {1.5e16, "1.5e+16"},
        {0.0, "0.0"},       {-0.0, "-0.0"},     {2.5, "2.5"},     {0.0001, "0.0001"},
        {1e15, "1e+15"},    {123456789012345.0, "123456789012345.0"},
        {std::numeric_limits<double>::quiet_NaN(), "null"}, {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        // A fresh instance per case keeps earlier cases out of the text. Input Gain is set
        // directly, including values far outside its range and non-finite ones, which the expected
        // texts show are written exactly as set.
        auto plugin = MakePlugin();
        Param(*plugin, ParameterIndex::InputGain).SetValue(c.value);
        IStateChunk chunk;
        ASSERT_TRUE(plugin->SerializeState(chunk));
        // The search takes in the name and the closing brace, so "35.0" must be the whole value,
        // not the prefix of a longer number.
        const std::string element = std::string(R"({"name":"Input Gain","value":)") + c.text + "}";
        EXPECT_NE(StateText(chunk).find(element), std::string::npos) << c.text << " in " << StateText(chunk);
    }
}

TEST(ZarvikVeltaroState, RoundTripRestoresEveryValueAndReturnsThePositionAfterTheText) {
    auto source = MakePlugin();
    SetDistinctValues(*source);
    // With the link off, the comparison below does not depend on how the link ties Output Gain to
    // Input Gain.
    Param(*source, ParameterIndex::LinkOutputToInput).SetValue(0.0);
    IStateChunk chunk;
    chunk.WriteInt32(-77); // something before the record
    ASSERT_TRUE(source->SerializeState(chunk));
    // end is the position just past the record: 4 bytes for the leading word plus the record
    // itself. The bypass word written next must not be consumed.
    const std::int32_t end = chunk.Length();
    chunk.WriteInt32(1); // the VST 3 bypass word after it

    auto plugin = MakePlugin();
    // Reading starts at position 4, past the leading word. The result is the position right after
    // the text rather than the chunk length, so a caller can go on to read the bypass word from
    // there.
    EXPECT_EQ(plugin->UnserializeState(chunk, 4), end);
    for (std::int32_t i = 0; i < kParameterCount; ++i)
        EXPECT_EQ(plugin->ParameterAt(i)->Value(), source->ParameterAt(i)->Value()) << plugin->ParameterAt(i)->Name();
    // Restored values were announced.
    EXPECT_EQ(plugin->Engine().LowPassFreqHz, std::trunc(Value(*source, ParameterIndex::LowPassFreq)));
}

// Input and Output Gain saved apart from each other while "Link output to
// input" is on (its default): host automation moves either without the link.
struct SavedGains {
    const char* what;
    double input;
    double output;
};

// Each case leaves the two gains at values the link would not pair, for example input 12 dB with
// output 0 dB. The last case puts Output Gain at the 30 dB top of its range.
const SavedGains kGainsApart[] = {
    {"output set on its own", 0, -6},
    {"input automated, output left", 12, 0},
    {"both moved", 9.5, 2},
    {"output at its top", -5, 30},
};

// One way a saved state reaches a fresh instance.
struct RestorePath {
    const char* what;
    // An ASSERT inside the lambda returns only from the lambda, so a failed step still lets the
    // calling loop go on to the checks.
    std::function<void(ZarvikVeltaro& source, ZarvikVeltaro& target)> restore;
};

// Saves through the VST 3 getState into a memory stream and returns its bytes. EXPECT is used
// because ASSERT needs a function returning void.
std::vector<unsigned char> SavedStream(ZarvikVeltaro& plugin) {
    vst3layer::MemoryStream stream;
    EXPECT_EQ(plugin.getState(&stream), Steinberg::kResultOk);
    return stream.bytes();
}

// There are four paths: the component and controller stream entry points, the binary parameter
// chunk read by the fallback, and a hand-written text. The text names Output Gain first, so a link
// applied while Input Gain is read afterwards would overwrite the Output Gain already taken.
const RestorePath kRestorePaths[] = {
    {"component setState",
     [](ZarvikVeltaro& source, ZarvikVeltaro& target) {
         vst3layer::MemoryStream stream(SavedStream(source));
         ASSERT_EQ(target.setState(&stream), Steinberg::kResultOk);
     }},
    {"controller setComponentState",
     [](ZarvikVeltaro& source, ZarvikVeltaro& target) {
         vst3layer::MemoryStream stream(SavedStream(source));
         ASSERT_EQ(target.setComponentState(&stream), Steinberg::kResultOk);
     }},
    {"binary parameter chunk",
     [](ZarvikVeltaro& source, ZarvikVeltaro& target) {
         IStateChunk chunk;
         ASSERT_TRUE(source.SerializeParams(chunk));
         ASSERT_EQ(target.UnserializeState(chunk, 0), chunk.Length());
     }},
    {"text naming Output Gain before Input Gain",
     [](ZarvikVeltaro& source, ZarvikVeltaro& target) {
         // std::to_string prints six decimal places, such as "-6.000000" or "9.500000". Every gain
         // in kGainsApart is exact at that precision, so the equality checks stay exact.
         const std::string text = R"({"params":[{"name":"Output Gain","value":)" +
                                  std::to_string(Value(source, ParameterIndex::OutputGain)) +
                                  R"(},{"name":"Input Gain","value":)" +
                                  std::to_string(Value(source, ParameterIndex::InputGain)) + "}]}";
         IStateChunk chunk;
         WriteRecord(chunk, text);
         ASSERT_EQ(target.UnserializeState(chunk, 0), chunk.Length());
     }},
};

TEST(ZarvikVeltaroState, ARestoreWithTheLinkOnGivesBackTheSavedOutputGain) {
    for (const RestorePath& path : kRestorePaths) {
        for (const SavedGains& gains : kGainsApart) {
            SCOPED_TRACE(std::string(path.what) + ", " + gains.what);
            auto source = MakePlugin();
            // ChangeSource::Host makes these host-side changes, so each gain keeps the value given
            // here even though the link stays on.
            Change(*source, ParameterIndex::InputGain, gains.input, ChangeSource::Host);
            Change(*source, ParameterIndex::OutputGain, gains.output, ChangeSource::Host);
            // Guards the premise of every case: the link is still at its default of 1 after the
            // two changes.
            ASSERT_EQ(Value(*source, ParameterIndex::LinkOutputToInput), 1.0);

            auto target = MakePlugin();
            path.restore(*source, *target);
            EXPECT_EQ(Value(*target, ParameterIndex::InputGain), gains.input);
            EXPECT_EQ(Value(*target, ParameterIndex::OutputGain), gains.output);
            EXPECT_EQ(Value(*target, ParameterIndex::LinkOutputToInput), 1.0);
            // The engine plays the restored gain, and the host reads it back.
            EXPECT_DOUBLE_EQ(target->Engine().OutputTrimLinear, std::exp(gains.output * 0.1151292546497));
            const auto outputId = static_cast<Steinberg::Vst::ParamID>(Index(ParameterIndex::OutputGain));
            // Compares the two instances with each other, so the check needs no knowledge of the
            // normalised mapping.
            EXPECT_EQ(target->getParamNormalized(outputId), source->getParamNormalized(outputId));
            // Saved again, it is the state that was loaded.
            EXPECT_EQ(SavedStream(*target), SavedStream(*source));
        }
    }
}

TEST(ZarvikVeltaroState, ElementsAreMatchedByName) {
    struct Case {
        const char* what;
        const char* text;
        double eq1Gain;
        double hissLevel;
    };
    // Each case names the EQ1 Gain and Hiss level it expects; 0 and -100 are their defaults, so
    // expecting them means the text changed nothing. Clamping takes 100 to 15 and -1e300 to -100,
    // the ends of those ranges. Unknown names, elements without a string name, and null elements
    // are all skipped.
    const Case cases[] = {
        {"reordered, no version", R"({"params":[{"value":-80,"name":"Hiss level"},{"name":"EQ1 Gain","value":6}]})", 6, -80},
        {"only one, with other members", R"( {"x":[1],"params":[{"name":"EQ1 Gain","value":-3.5,"unit":"dB"}],"version":"9"} )", -3.5, -100},
        {"unknown names, no names, null elements", R"({"params":[{"name":"Gain","value":5},{"value":5},null,{"name":5,"value":5},{"name":"EQ1 Gain","value":9}]})", 9, -100},
        {"the later duplicate wins", R"({"params":[{"name":"EQ1 Gain","value":3},{"name":"EQ1 Gain","value":-6}]})", -6, -100},
        {"out of range is clamped", R"({"params":[{"name":"EQ1 Gain","value":100},{"name":"Hiss level","value":-1e300}]})", 15, -100},
        {"missing or non-numeric values change nothing", R"({"params":[{"name":"EQ1 Gain"},{"name":"Hiss level","value":"-80"},{"name":"Hiss level","value":true},{"name":"Hiss level","value":null},{"name":"Hiss level","value":[-80]}]})", 0, -100},
        {"names are exact", R"({"params":[{"name":"eq1 gain","value":3},{"name":"EQ1 Gain ","value":3}]})", 0, -100},
        {"no params member", R"({"version":"2.1.2"})", 0, -100},
        {"empty params object", R"({"params":{}})", 0, -100},
        {"null params", R"({"params":null})", 0, -100},
        {"null root", "null", 0, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plugin = MakePlugin();
        IStateChunk chunk;
        WriteRecord(chunk, c.text);
        // Every text here is accepted and answers with the full chunk length, even when no value
        // changed. A null root or a null or empty-object params counts as nothing to read, not as
        // an error.
        EXPECT_EQ(plugin->UnserializeState(chunk, 0), chunk.Length());
        EXPECT_EQ(Value(*plugin, ParameterIndex::Eq1Gain), c.eq1Gain);
        EXPECT_EQ(Value(*plugin, ParameterIndex::HissLevel), c.hissLevel);
        // No case names Low Shelf Freq, so it stays at its default of 35: parameters left unnamed
        // are not reset.
        EXPECT_EQ(Value(*plugin, ParameterIndex::LowShelfFreq), 35.0); // never named
    }
}

TEST(ZarvikVeltaroState, ATextEndsAtItsFirstZeroByte) {
    auto plugin = MakePlugin();
    // The zero byte is part of the std::string, so it reaches the chunk. The text before it sets
    // EQ1 Gain, the bytes after it are ignored, and the result is still the full chunk length.
    const std::string text = std::string(R"({"params":[{"name":"EQ1 Gain","value":6}]})") + '\0' + "trailing bytes";
    IStateChunk chunk;
    WriteRecord(chunk, text);
    EXPECT_EQ(plugin->UnserializeState(chunk, 0), chunk.Length());
    EXPECT_EQ(Value(*plugin, ParameterIndex::Eq1Gain), 6.0);
}

TEST(ZarvikVeltaroState, TheBinaryParameterChunkIsReadByTheFallback) {
    auto source = MakePlugin();
    SetDistinctValues(*source);
    Param(*source, ParameterIndex::LinkOutputToInput).SetValue(0.0);
    IStateChunk chunk;
    ASSERT_TRUE(source->SerializeParams(chunk));
    // 188 is a 4-byte count plus 23 doubles of 8 bytes each.
    ASSERT_EQ(chunk.Length(), 188);
    chunk.WriteInt32(0); // a bypass word after it

    auto plugin = MakePlugin();
    // The answer is 188, the position just before the trailing bypass word.
    EXPECT_EQ(plugin->UnserializeState(chunk, 0), 188);
    for (std::int32_t i = 0; i < kParameterCount; ++i)
        EXPECT_EQ(plugin->ParameterAt(i)->Value(), source->ParameterAt(i)->Value()) << plugin->ParameterAt(i)->Name();
}

TEST(ZarvikVeltaroState, TextsTheWalkCannotTakeGoToTheFallback) {
    // The fallback takes the length word as the parameter count; each text
    // is too short to hold that many doubles, so it answers -1. Every value
    // stays finite and in range.
    const char* const texts[] = {
        "{",           "[1,2]",           "\"params\"",        "42",
        "true",      R"({"params":"x"})", R"({"params":7})", R"({"params":false})",
        R"({"params":{"a":1}})", R"({"params":[1]})", R"({"params":["x"]})", R"({"params":[true]})",
        R"({"params":[[]]})", R"({"params":[]} x)", R"({"params":[1e400]})", "{\"params\":[]}//",
    };
    // The texts cover malformed JSON, roots that are not objects, params of the wrong kind,
    // elements that are not objects, trailing content, and a number beyond double range.
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto plugin = MakePlugin();
        IStateChunk chunk;
        WriteRecord(chunk, text);
        EXPECT_EQ(plugin->UnserializeState(chunk, 0), -1);
        ExpectAllInRange(*plugin);
    }
    // An empty text is a parameter chunk of no values.
    auto plugin = MakePlugin();
    IStateChunk empty;
    WriteRecord(empty, "");
    // A length word of 0 reads as a count of zero doubles, so the fallback succeeds just past the
    // 4-byte word.
    EXPECT_EQ(plugin->UnserializeState(empty, 0), 4);
}

TEST(ZarvikVeltaroState, ValuesSetBeforeAWalkErrorStaySet) {
    auto plugin = MakePlugin();
    IStateChunk chunk;
    WriteRecord(chunk, R"({"params":[{"name":"EQ1 Gain","value":6},"broken"]})");
    // EQ1 Gain 6 is applied before "broken" is reached, yet the call answers -1. A failed read can
    // leave a partly changed state, which only has to stay in range.
    EXPECT_EQ(plugin->UnserializeState(chunk, 0), -1);
    ExpectAllInRange(*plugin);
}

TEST(ZarvikVeltaroState, PositionsOutsideTheChunkGiveMinusOne) {
    auto plugin = MakePlugin();
    IStateChunk chunk;
    ASSERT_TRUE(plugin->SerializeState(chunk));
    // Both -1 and INT32_MIN lie before the start of the chunk.
    EXPECT_EQ(plugin->UnserializeState(chunk, -1), -1);
    EXPECT_EQ(plugin->UnserializeState(chunk, INT32_MIN), -1);
    EXPECT_EQ(plugin->UnserializeState(chunk, chunk.Length()), -1);
    // Length - 2 leaves fewer than the 4 bytes a length word needs.
    EXPECT_EQ(plugin->UnserializeState(chunk, chunk.Length() - 2), -1);
    IStateChunk empty;
    // An empty chunk has no length word at all.
    EXPECT_EQ(plugin->UnserializeState(empty, 0), -1);

    IStateChunk lengthBeyondTheEnd;
    lengthBeyondTheEnd.WriteInt32(1000);
    lengthBeyondTheEnd.WriteBytes("{}", 2);
    // 1000 reaches past the 2 bytes that follow. Read as a count it would need 8000 bytes of
    // doubles, so both readings fail.
    EXPECT_EQ(plugin->UnserializeState(lengthBeyondTheEnd, 0), -1);
    // A negative length is no text; as a parameter count it is no values.
    IStateChunk negativeLength;
    negativeLength.WriteInt32(-8);
    negativeLength.WriteBytes("{}{}{}{}", 8);
    // Only the 4-byte word is consumed: the answer 4 leaves the 8 trailing bytes unread.
    EXPECT_EQ(plugin->UnserializeState(negativeLength, 0), 4);
    ExpectAllInRange(*plugin);
}

TEST(ZarvikVeltaroState, TruncatedStatesNeverLeaveAParameterOutOfRange) {
    auto source = MakePlugin();
    SetDistinctValues(*source);
    IStateChunk full;
    ASSERT_TRUE(source->SerializeState(full));
    auto plugin = MakePlugin();
    // Tries every prefix of a full record, from 0 bytes up to one byte short. Each must either
    // fail or return a position inside the prefix. One instance is reused throughout, so a value
    // pushed out of range by one prefix would still show at a later check.
    for (std::int32_t length = 0; length < full.Length(); ++length) {
        IStateChunk cut;
        cut.WriteBytes(full.Bytes(), length);
        const std::int32_t position = plugin->UnserializeState(cut, 0);
        EXPECT_TRUE(position == -1 || (position >= 0 && position <= length)) << length << ": " << position;
        ExpectAllInRange(*plugin);
    }
}

TEST(ZarvikVeltaroState, HostileBytesNeverLeaveAParameterOutOfRange) {
    auto plugin = MakePlugin();
    // The fixed seed 99 makes the 2000 rounds the same on every run, with lengths cycling from 0
    // to 299.
    std::mt19937 random(99);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        IStateChunk chunk;
        const int length = round % 300;
        for (int i = 0; i < length; ++i) {
            const auto b = static_cast<std::uint8_t>(byte(random));
            chunk.WriteBytes(&b, 1);
        }
        // On even rounds the first word is overwritten with the number of bytes after it. The
        // random bytes then look like a text of exactly the right length, so the JSON reader runs
        // on them and not only the length check. memcpy copies n in host byte order.
        if (round % 2 == 0 && length >= 4) { // a plausible length word
            const std::int32_t n = length - 4;
            std::memcpy(chunk.Bytes(), &n, 4);
        }
        const std::int32_t position = plugin->UnserializeState(chunk, 0);
        ASSERT_TRUE(position == -1 || (position >= 0 && position <= length)) << position;
    }
    ExpectAllInRange(*plugin);
    // Binary values that are not finite or out of range.
    IStateChunk binary;
    binary.WriteInt32(3);
    binary.WriteDouble(std::numeric_limits<double>::quiet_NaN());
    binary.WriteDouble(std::numeric_limits<double>::infinity());
    binary.WriteDouble(-1e300);
    // 28 is a 4-byte count plus three 8-byte doubles. NaN, infinity and -1e300 must all be brought
    // into range, as the next check confirms.
    EXPECT_EQ(plugin->UnserializeState(binary, 0), 28);
    ExpectAllInRange(*plugin);
}

TEST(ZarvikVeltaroState, DeeplyNestedJsonIsHandled) {
    auto plugin = MakePlugin();
    // params holds 100000 opening brackets followed by 100000 closing ones.
    const std::string deep = R"({"params":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    IStateChunk chunk;
    WriteRecord(chunk, deep);
    // An array element makes it a JSON text that cannot be read: refused,
    // never read as 23 doubles of text.
    IStateChunk before;
    // The snapshot taken before the read lets the comparison below show that the refused read
    // changed no value.
    ASSERT_TRUE(plugin->SerializeState(before));
    EXPECT_EQ(plugin->UnserializeState(chunk, 0), -1);
    ExpectAllInRange(*plugin);
    IStateChunk after;
    ASSERT_TRUE(plugin->SerializeState(after));
    EXPECT_EQ(StateText(after), StateText(before));
}

} // namespace
