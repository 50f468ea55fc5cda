// Fuzz harness for the AAX state chunk: any bytes, as the data of a chunk
// record whose size field and identifier come from the first bytes, go to
// SetChunk of one equaliser instance made through the simulated host. After
// every input: no parameter outside its range and the host's parameters
// follow the plug-in's. Whenever SetChunk does not succeed, whatever the
// reason, nothing may have changed: every parameter's value, the host's copy
// of every parameter (the master bypass included), the change counter, the
// automation requests and the chunk the plug-in saves are compared bit for
// bit with what they were before the call.
//
// Input: byte 0 picks the identifier (even: VLT7, odd: another code), byte 1
// how the size field relates to the data (0 mod 4: exact, 1: shorter by byte
// 2, 2: negative, 3: zero), the rest is the data.
#include "ChunkFuzzer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ZarvikVeltaro.h"
#include "aaxlayer/AAX_Exports.h"
#include "aaxlayer/hosting/AaxInstance.h"

namespace aaxchunkfuzz {
namespace {

constexpr AAX_CTypeID kOwnIdentifier = 0x564C5437u;     // VLT7
constexpr AAX_CTypeID kForeignIdentifier = 0x5A76526Bu; // ZvRk

struct Host {
    Host() {
        GetEffectDescriptions(&collection);
        std::string error;
        instance = aaxhost::AaxInstance::Create(*collection.Effect("com.Zarvik.aax.ZarvikVeltaro"),
                                                AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo, 44100.0f, error);
        if (!instance)
            std::abort();
        plugin = &dynamic_cast<ZarvikVeltaro&>(instance->Effect());
        hostIds.emplace_back(""); // the master bypass
        for (std::int32_t i = 0; i < plugin->ParameterCount(); ++i)
            hostIds.push_back(std::to_string(i + 1));
    }
    aaxhost::HostCollection collection;
    std::unique_ptr<aaxhost::AaxInstance> instance;
    ZarvikVeltaro* plugin = nullptr;
    std::vector<std::string> hostIds;
};

Host& TheHost() {
    static Host* host = new Host(); // lives for the whole run
    return *host;
}

Tally tally;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "\n==== FUZZ CHECK FAILED: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

void Check(bool condition, const std::string& what) {
    if (!condition)
        Fail(what);
}

std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Everything a refused chunk must leave as it was.
struct Snapshot {
    std::vector<std::uint64_t> plain;      // every parameter's value
    std::vector<std::uint64_t> hostValues; // the host's normalised values, master bypass first
    std::int32_t changes = 0;
    std::size_t requests = 0;
    AAX_Result saveResult = AAX_SUCCESS;
    std::vector<unsigned char> saved;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(Host& host) {
    Snapshot s;
    for (std::int32_t i = 0; i < host.plugin->ParameterCount(); ++i)
        s.plain.push_back(Bits(host.plugin->ParameterAt(i)->Value()));
    for (const std::string& id : host.hostIds) {
        double value = -1.0;
        host.instance->Effect().GetParameterNormalizedValue(id.c_str(), &value);
        s.hostValues.push_back(Bits(value));
    }
    host.instance->Effect().GetNumberOfChanges(&s.changes);
    s.requests = host.instance->Automation().Requests().size();
    aaxhost::HostChunk chunk;
    s.saveResult = host.instance->SaveChunk(0, chunk);
    s.saved = std::move(chunk.data);
    return s;
}

std::string Describe(const Snapshot& before, const Snapshot& after) {
    std::string text;
    for (std::size_t i = 0; i < before.plain.size() && i < after.plain.size(); ++i)
        if (before.plain[i] != after.plain[i])
            text += " parameter " + std::to_string(i);
    for (std::size_t i = 0; i < before.hostValues.size() && i < after.hostValues.size(); ++i)
        if (before.hostValues[i] != after.hostValues[i])
            text += " host parameter \"" + TheHost().hostIds[i] + "\"";
    if (before.changes != after.changes)
        text += " change count " + std::to_string(before.changes) + " -> " + std::to_string(after.changes);
    if (before.requests != after.requests)
        text += " automation requests " + std::to_string(before.requests) + " -> " + std::to_string(after.requests);
    if (before.saveResult != after.saveResult || before.saved != after.saved)
        text += " saved chunk";
    return text;
}

} // namespace

const Tally& Counts() { return tally; }

const ZarvikVeltaro& Plugin() { return *TheHost().plugin; }

} // namespace aaxchunkfuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace aaxchunkfuzz;
    Host& host = TheHost();
    if (size < 3) {
        tally.last = Outcome::TooShort;
        return 0;
    }
    AAX_IEffectParameters& effect = host.instance->Effect();
    ZarvikVeltaro& plugin = *host.plugin;
    const std::size_t length = size - 3;
    std::int32_t sizeField = static_cast<std::int32_t>(length);
    switch (data[1] % 4) {
    case 1: sizeField = static_cast<std::int32_t>(length > data[2] ? length - data[2] : 0); break;
    case 2: sizeField = -1 - data[2]; break;
    case 3: sizeField = 0; break;
    default: break;
    }
    const AAX_CTypeID identifier = data[0] % 2 == 0 ? kOwnIdentifier : kForeignIdentifier;
    std::vector<unsigned char> record = aaxhost::AaxInstance::ChunkRecord(
        aaxhost::HostChunk{identifier, std::vector<unsigned char>(data + 3, data + size)});
    reinterpret_cast<AAX_SPlugInChunk*>(record.data())->fSize = sizeField;

    const Snapshot before = Take(host);
    const AAX_Result result = effect.SetChunk(identifier, reinterpret_cast<const AAX_SPlugInChunk*>(record.data()));
    Check(result == AAX_SUCCESS || result == AAX_ERROR_INVALID_CHUNK_ID,
          "SetChunk answered " + std::to_string(result));
    if (result == AAX_SUCCESS) {
        tally.last = Outcome::Accepted;
        ++tally.accepted;
    } else {
        tally.last = Outcome::Refused;
        ++tally.refused;
        const Snapshot after = Take(host);
        Check(after == before, "a refused chunk (" + std::to_string(result) + ") changed" + Describe(before, after));
    }
    for (std::int32_t i = 0; i < plugin.ParameterCount(); ++i) {
        const IParameter& p = *plugin.ParameterAt(i);
        const std::string which = "parameter " + std::to_string(i);
        Check(std::isfinite(p.Value()) && p.Value() >= p.Min() && p.Value() <= p.Max(), which + " out of range");
        double hostValue = -1.0;
        effect.GetParameterNormalizedValue(std::to_string(i + 1).c_str(), &hostValue);
        const bool rounded = p.Kind() != ParameterKind::Double || p.Step() == 1.0;
        Check(std::fabs(p.NormalizedToPlain(hostValue) - p.Value()) <=
                  (rounded ? 0.5 + 1e-9 : 1e-9 * (p.Max() - p.Min())),
              which + ": the host's copy does not follow the plug-in");
    }
    // The recording host keeps every automation request it is sent; over a
    // long run of one instance that log would grow without end.
    host.instance->Automation().ClearRequests();
    return 0;
}
