// Fuzz harness for the AAX state chunk: any bytes, as the data of a chunk
// record whose size field and identifier come from the first bytes, go to
// SetChunk of one equaliser instance made through the simulated host. After
// every input: no parameter outside its range, the host's parameters follow
// the plug-in's, and a refused record changed nothing.
//
// Input: byte 0 picks the identifier (even: VLT7, odd: another code), byte 1
// how the size field relates to the data (0 mod 4: exact, 1: shorter by byte
// 2, 2: negative, 3: zero), the rest is the data.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ZarvikVeltaro.h"
#include "aaxlayer/AAX_Exports.h"
#include "aaxlayer/hosting/AaxInstance.h"

namespace {

struct Host {
    Host() {
        GetEffectDescriptions(&collection);
        std::string error;
        instance = aaxhost::AaxInstance::Create(*collection.Effect("com.Zarvik.aax.ZarvikVeltaro"),
                                                AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo, 44100.0f, error);
        if (!instance)
            std::abort();
    }
    aaxhost::HostCollection collection;
    std::unique_ptr<aaxhost::AaxInstance> instance;
};

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Host* host = new Host(); // lives for the whole run
    if (size < 3)
        return 0;
    AAX_IEffectParameters& effect = host->instance->Effect();
    auto& plugin = dynamic_cast<ZarvikVeltaro&>(effect);
    const std::size_t length = size - 3;
    std::int32_t sizeField = static_cast<std::int32_t>(length);
    switch (data[1] % 4) {
    case 1: sizeField = static_cast<std::int32_t>(length > data[2] ? length - data[2] : 0); break;
    case 2: sizeField = -1 - data[2]; break;
    case 3: sizeField = 0; break;
    default: break;
    }
    std::vector<unsigned char> record(kAAX_ChunkHeaderSize + length);
    const AAX_CTypeID identifier = data[0] % 2 == 0 ? 0x564C5437u : 0x5A76526Bu;
    std::memcpy(record.data(), &sizeField, 4);
    std::memcpy(record.data() + 20, &identifier, 4);
    if (length > 0)
        std::memcpy(record.data() + kAAX_ChunkHeaderSize, data + 3, length);

    std::vector<double> before;
    for (std::int32_t i = 0; i < plugin.ParameterCount(); ++i)
        before.push_back(plugin.ParameterAt(i)->Value());
    const AAX_Result result = effect.SetChunk(identifier, reinterpret_cast<const AAX_SPlugInChunk*>(record.data()));
    Check(result == AAX_SUCCESS || result == AAX_ERROR_INVALID_CHUNK_ID);
    const bool refusedUnread = identifier != 0x564C5437u || sizeField < 0;
    for (std::int32_t i = 0; i < plugin.ParameterCount(); ++i) {
        const IParameter& p = *plugin.ParameterAt(i);
        Check(std::isfinite(p.Value()) && p.Value() >= p.Min() && p.Value() <= p.Max());
        if (refusedUnread)
            Check(p.Value() == before[static_cast<std::size_t>(i)]);
        double hostValue = -1.0;
        effect.GetParameterNormalizedValue(std::to_string(i + 1).c_str(), &hostValue);
        const bool rounded = p.Kind() != ParameterKind::Double || p.Step() == 1.0;
        Check(std::fabs(p.NormalizedToPlain(hostValue) - p.Value()) <=
              (rounded ? 0.5 + 1e-9 : 1e-9 * (p.Max() - p.Min())));
    }
    // The recording host keeps every automation request it is sent; over a
    // long run of one instance that log would grow without end.
    host->instance->Automation().ClearRequests();
    return 0;
}
