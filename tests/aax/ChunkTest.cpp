// The VLT7 state chunk: exactly the saved state, the state road back to the
// host's parameters, and chunks from the host that cannot be trusted.
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <random>

#include "AaxPluginFixture.h"
#include "ParameterIndex.h"

namespace {

using namespace aaxtest;
using aaxhost::AutomationRequest;
using aaxhost::HostChunk;

constexpr AAX_CTypeID kVLT7 = 0x564C5437u;
constexpr AAX_CTypeID kZvRk = 0x5A76526Bu;

TEST_F(AaxPluginTest, OneChunkOfTheDefaultStateAt892Bytes) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    AAX_IEffectParameters& params = instance->Effect();
    std::int32_t count = 0;
    params.GetNumberOfChunks(&count);
    EXPECT_EQ(count, 1);
    AAX_CTypeID id = 1;
    EXPECT_EQ(params.GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
    EXPECT_EQ(id, kVLT7);
    EXPECT_EQ(params.GetChunkIDFromIndex(1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    EXPECT_EQ(id, 0u);
    std::uint32_t size = 7;
    EXPECT_EQ(params.GetChunkSize(kZvRk, &size), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(size, 0u);
    ASSERT_EQ(params.GetChunkSize(kVLT7, &size), AAX_SUCCESS);
    EXPECT_EQ(size, 892u);

    std::vector<unsigned char> record(kAAX_ChunkHeaderSize + size);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(record.data());
    EXPECT_EQ(params.GetChunk(kZvRk, chunk), AAX_ERROR_INVALID_CHUNK_ID);
    ASSERT_EQ(params.GetChunk(kVLT7, chunk), AAX_SUCCESS);
    std::int32_t sizeField = 0;
    std::memcpy(&sizeField, record.data(), 4);
    EXPECT_EQ(sizeField, 892);
    IStateChunk state;
    ASSERT_TRUE(Plugin(*instance).SerializeState(state));
    ASSERT_EQ(state.Length(), 892);
    EXPECT_EQ(std::memcmp(record.data() + 56, state.Bytes(), 892), 0);
}

TEST_F(AaxPluginTest, RestoredChunkReachesEveryHostParameterAndCountsOneChange) {
    auto source = Make(AAX_eStemFormat_Stereo);
    auto target = Make(AAX_eStemFormat_Stereo);
    source->Effect().UpdateParameterNormalizedValue("1", 0.4, AAX_eUpdateSource_Automation);
    source->Effect().UpdateParameterNormalizedValue("5", 1.0, AAX_eUpdateSource_Automation);
    source->Effect().UpdateParameterNormalizedValue("", 1.0, AAX_eUpdateSource_Automation);
    HostChunk chunk;
    ASSERT_EQ(source->SaveChunk(0, chunk), AAX_SUCCESS);
    EXPECT_EQ(chunk.id, kVLT7);

    bool equal = true;
    target->CompareChunk(chunk, equal);
    EXPECT_FALSE(equal);
    target->Automation().ClearRequests();
    std::int32_t before = 0;
    target->Effect().GetNumberOfChanges(&before);
    ASSERT_EQ(target->RestoreChunk(chunk), AAX_SUCCESS);

    ZarvikVeltaro& restored = Plugin(*target);
    ZarvikVeltaro& original = Plugin(*source);
    for (std::int32_t i = 0; i < restored.ParameterCount(); ++i)
        EXPECT_EQ(restored.ParameterAt(i)->Value(), original.ParameterAt(i)->Value()) << i;
    const auto& requests = target->Automation().Requests();
    ASSERT_EQ(requests.size(), 23u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].kind, AutomationRequest::Set);
        EXPECT_EQ(requests[i].id, std::to_string(i + 1));
        EXPECT_EQ(requests[i].value, restored.ParameterAt(static_cast<std::int32_t>(i))->NormalizedValue());
    }
    double hostValue = 0.0;
    target->Effect().GetParameterNormalizedValue("5", &hostValue);
    EXPECT_EQ(hostValue, 1.0);
    bool bypassed = true;
    restored.MasterBypass()->GetValueAsBool(&bypassed);
    EXPECT_FALSE(bypassed); // the master bypass is no part of the chunk
    std::int32_t after = 0;
    target->Effect().GetNumberOfChanges(&after);
    EXPECT_EQ(after, before + 23 + 1); // each host update, then the restore itself
    target->CompareChunk(chunk, equal);
    EXPECT_TRUE(equal);
    chunk.id = kZvRk;
    target->CompareChunk(chunk, equal);
    EXPECT_TRUE(equal); // not our chunk
    EXPECT_EQ(target->RestoreChunk(chunk), AAX_ERROR_INVALID_CHUNK_ID);
}

// Builds a chunk record with a size field that need not match the data.
std::vector<unsigned char> Record(std::int32_t sizeField, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> record = aaxhost::AaxInstance::ChunkRecord(HostChunk{kVLT7, data});
    reinterpret_cast<AAX_SPlugInChunk*>(record.data())->fSize = sizeField;
    return record;
}

TEST_F(AaxPluginTest, UntrustedChunksGetARefusalAndNoOutOfRangeValue) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    AAX_IEffectParameters& params = instance->Effect();
    ZarvikVeltaro& plugin = Plugin(*instance);
    HostChunk good;
    ASSERT_EQ(instance->SaveChunk(0, good), AAX_SUCCESS);
    auto set = [&](const std::vector<unsigned char>& record) {
        return params.SetChunk(kVLT7, reinterpret_cast<const AAX_SPlugInChunk*>(record.data()));
    };
    EXPECT_EQ(params.SetChunk(kVLT7, nullptr), AAX_ERROR_NULL_OBJECT);
    // Size fields no state can have: refused before a byte is read.
    std::int32_t changes = 0;
    params.GetNumberOfChanges(&changes);
    EXPECT_EQ(set(Record(-1, {})), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(set(Record(IEffectAAX::kMaxChunkBytes + 1, {})), AAX_ERROR_INVALID_CHUNK_ID);
    std::int32_t unchanged = 0;
    params.GetNumberOfChanges(&unchanged);
    EXPECT_EQ(unchanged, changes);
    // A size field shorter than the state: the state is cut off and not read.
    EXPECT_EQ(set(Record(100, good.data)), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(set(Record(0, {})), AAX_ERROR_INVALID_CHUNK_ID);

    // Random data of random sizes, and length words that lie: whatever the
    // reader makes of it (the binary fallback may read the bytes as values),
    // every value stays inside its range and the host's parameters follow,
    // one the plug-in rounds to its nearest step.
    std::mt19937 random(12);
    for (int round = 0; round < 200; ++round) {
        std::vector<unsigned char> data(random() % 1200);
        for (auto& byte : data)
            byte = static_cast<unsigned char>(random());
        if (round % 2 == 0 && data.size() >= 4) { // half of them with a plausible count word
            const std::int32_t count = static_cast<std::int32_t>(random() % 30);
            std::memcpy(data.data(), &count, 4);
        }
        if (round % 5 == 0) { // the saved state with a length word that claims more than there is
            data = good.data;
            const auto claimed = static_cast<std::int32_t>(data.size() + random() % 5000);
            std::memcpy(data.data(), &claimed, 4);
        }
        const AAX_Result result = set(Record(static_cast<std::int32_t>(data.size()), data));
        EXPECT_TRUE(result == AAX_SUCCESS || result == AAX_ERROR_INVALID_CHUNK_ID);
        for (std::int32_t i = 0; i < plugin.ParameterCount(); ++i) {
            const IParameter& p = *plugin.ParameterAt(i);
            ASSERT_GE(p.Value(), p.Min()) << i;
            ASSERT_LE(p.Value(), p.Max()) << i;
            double hostValue = -1.0;
            params.GetParameterNormalizedValue(std::to_string(i + 1).c_str(), &hostValue);
            // The plug-in rounds to whole steps where the host's taper does not.
            const bool rounded = p.Kind() != ParameterKind::Double || p.Step() == 1.0;
            ASSERT_NEAR(p.NormalizedToPlain(hostValue), p.Value(), rounded ? 0.5 + 1e-9 : 1e-9 * (p.Max() - p.Min()))
                << i;
        }
    }
    EXPECT_EQ(instance->RestoreChunk(good), AAX_SUCCESS);
}

// A host sizes the record from GetChunkSize and then asks for the chunk;
// audio runs meanwhile. With the automatic input level (and the output link)
// on, every block rewrites both gains, so the state text changes length
// between the two calls. The record here is a heap block of exactly the
// announced size, so the address sanitizer sees any byte written past it.
TEST_F(AaxPluginTest, ChunkStaysWithinTheAnnouncedSizeWhileBlocksRun) {
    auto instance = Make(AAX_eStemFormat_Stereo);
    auto reader = Make(AAX_eStemFormat_Stereo);
    AAX_IEffectParameters& params = instance->Effect();
    const std::string autoLevel = std::to_string(Index(ParameterIndex::AutoInputLevel) + 1);
    const std::string link = std::to_string(Index(ParameterIndex::LinkOutputToInput) + 1);
    ASSERT_EQ(params.UpdateParameterNormalizedValue(autoLevel.c_str(), 1.0, AAX_eUpdateSource_Automation),
              AAX_SUCCESS);
    ASSERT_EQ(params.UpdateParameterNormalizedValue(link.c_str(), 1.0, AAX_eUpdateSource_Automation), AAX_SUCCESS);
    Block block(2, 256);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> level(0.001f, 0.9f);
    int grown = 0;
    for (int save = 0; save < 200; ++save) {
        std::uint32_t size = 0;
        ASSERT_EQ(params.GetChunkSize(kVLT7, &size), AAX_SUCCESS);
        const float amplitude = level(random);
        for (auto& channel : block.in)
            for (std::size_t f = 0; f < channel.size(); ++f)
                channel[f] = amplitude * std::sin(0.05f * static_cast<float>(f));
        RenderCaptured(*instance, block, 256);
        IStateChunk now;
        ASSERT_TRUE(Plugin(*instance).SerializeState(now));
        grown += static_cast<std::uint32_t>(now.Length()) > size ? 1 : 0;

        const std::size_t recordBytes = kAAX_ChunkHeaderSize + size;
        std::unique_ptr<unsigned char[]> record(new unsigned char[recordBytes]);
        std::memset(record.get(), 0, recordBytes);
        auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(record.get());
        ASSERT_EQ(params.GetChunk(kVLT7, chunk), AAX_SUCCESS) << save;
        ASSERT_EQ(chunk->fSize, static_cast<std::int32_t>(size)) << save;
        // The chunk is a whole state: another instance takes it.
        HostChunk copy{kVLT7, std::vector<unsigned char>(AAX_ChunkData(chunk), AAX_ChunkData(chunk) + size)};
        ASSERT_EQ(reader->RestoreChunk(copy), AAX_SUCCESS) << save;
    }
    EXPECT_GT(grown, 0); // the state did grow between the calls in some saves
}

// A host that calls GetChunkSize, then does other things before (another)
// GetChunk: the measured bytes serve the first GetChunk after the size call
// only; any later one, and one after a restore or a preset load, is the
// state as it is then.
class ChunkAfterMeasureTest : public AaxPluginTest {
public: // the sequences' steps reach them through a reference to this class
    void FreshInstances() {
        instance = Make(AAX_eStemFormat_Stereo);
        reader = Make(AAX_eStemFormat_Stereo);
        other = Make(AAX_eStemFormat_Stereo);
    }

    // The host's update of a parameter to a plain value.
    static void Set(aaxhost::AaxInstance& target, ParameterIndex parameter, double plain) {
        const std::string id = std::to_string(Index(parameter) + 1);
        const double normalised = Plugin(target).ParameterAt(Index(parameter))->PlainToNormalized(plain);
        ASSERT_EQ(target.Effect().UpdateParameterNormalizedValue(id.c_str(), normalised, AAX_eUpdateSource_Automation),
                  AAX_SUCCESS);
    }
    std::uint32_t Size() {
        std::uint32_t size = 0;
        EXPECT_EQ(instance->Effect().GetChunkSize(kVLT7, &size), AAX_SUCCESS);
        return size;
    }
    // GetChunk into a record with room to spare: after a restore the state
    // may be longer than the size announced before it.
    std::vector<unsigned char> Get() {
        std::vector<unsigned char> record(kAAX_ChunkHeaderSize + 65536, 0);
        auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(record.data());
        EXPECT_EQ(instance->Effect().GetChunk(kVLT7, chunk), AAX_SUCCESS);
        return {AAX_ChunkData(chunk), AAX_ChunkData(chunk) + chunk->fSize};
    }

    std::unique_ptr<aaxhost::AaxInstance> instance;
    std::unique_ptr<aaxhost::AaxInstance> reader;
    std::unique_ptr<aaxhost::AaxInstance> other; // the source of a restored state
};

TEST_F(ChunkAfterMeasureTest, OnlyTheFirstGetChunkAfterTheSizeCallHandsOutTheMeasuredState) {
    struct Sequence {
        const char* what;
        void (*before)(ChunkAfterMeasureTest&); // before the size call (when given)
        bool getAfterSize;                      // a GetChunk right after the size call
        void (*between)(ChunkAfterMeasureTest&); // then this, then the GetChunk checked
        ParameterIndex checked;
        std::optional<double> expected; // none: whatever the blocks left it at
        bool measure = true;            // whether the host asks for the size first
    };
    const Sequence sequences[] = {
        {"size, get, host update, get", nullptr, true,
         [](ChunkAfterMeasureTest& t) { Set(*t.instance, ParameterIndex::Eq1Gain, -12.0); }, ParameterIndex::Eq1Gain,
         -12.0},
        {"size, SetChunk, get", nullptr, false,
         [](ChunkAfterMeasureTest& t) {
             Set(*t.other, ParameterIndex::Eq1Gain, 9.0);
             HostChunk chunk;
             ASSERT_EQ(t.other->SaveChunk(0, chunk), AAX_SUCCESS);
             ASSERT_EQ(t.instance->RestoreChunk(chunk), AAX_SUCCESS);
         },
         ParameterIndex::Eq1Gain, 9.0},
        // The automatic input level rewrites the input gain in every block.
        {"size, get, blocks, get",
         [](ChunkAfterMeasureTest& t) { Set(*t.instance, ParameterIndex::AutoInputLevel, 1.0); }, true,
         [](ChunkAfterMeasureTest& t) {
             Block block(2, 512, 0.5f);
             for (int i = 0; i < 4; ++i)
                 RenderCaptured(*t.instance, block, 512);
             ASSERT_NE(Plugin(*t.instance).ParameterAt(Index(ParameterIndex::InputGain))->Value(), 0.0);
         },
         ParameterIndex::InputGain, std::nullopt},
        // The one factory preset holds the defaults.
        {"size, preset load, get",
         [](ChunkAfterMeasureTest& t) { Set(*t.instance, ParameterIndex::Eq1Gain, -12.0); }, false,
         [](ChunkAfterMeasureTest& t) { ASSERT_TRUE(Plugin(*t.instance).LoadPreset(0)); }, ParameterIndex::Eq1Gain,
         0.0},
        {"get alone, with no size call", nullptr, false,
         [](ChunkAfterMeasureTest& t) { Set(*t.instance, ParameterIndex::Eq1Gain, -7.0); }, ParameterIndex::Eq1Gain,
         -7.0, false},
        // A refused chunk changes nothing: the measured state is still the state.
        {"size, refused SetChunk, get",
         [](ChunkAfterMeasureTest& t) { Set(*t.instance, ParameterIndex::Eq1Gain, 4.0); }, false,
         [](ChunkAfterMeasureTest& t) {
             ASSERT_NE(t.instance->RestoreChunk(HostChunk{kVLT7, {'n', 'o', 't', ' ', 'a', ' ', 's', 't'}}),
                       AAX_SUCCESS);
         },
         ParameterIndex::Eq1Gain, 4.0},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.what);
        FreshInstances();
        if (s.before != nullptr)
            s.before(*this);
        if (s.measure)
            Size();
        if (s.getAfterSize)
            Get();
        s.between(*this);
        const std::vector<unsigned char> bytes = Get();

        IStateChunk now;
        ASSERT_TRUE(Plugin(*instance).SerializeState(now));
        EXPECT_TRUE(bytes.size() == static_cast<std::size_t>(now.Length()) &&
                    std::memcmp(bytes.data(), now.Bytes(), bytes.size()) == 0)
            << "the chunk is not the state as it is now";
        ASSERT_EQ(reader->RestoreChunk(HostChunk{kVLT7, bytes}), AAX_SUCCESS);
        const double value = Plugin(*reader).ParameterAt(Index(s.checked))->Value();
        EXPECT_NEAR(value, s.expected.value_or(Plugin(*instance).ParameterAt(Index(s.checked))->Value()), 1e-9);
    }
}

} // namespace
