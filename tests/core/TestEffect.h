#pragma once
// A small plug-in object for the core tests: records every ParameterChanged
// call with its source and every report to the host, and a fake editor that
// records what the plug-in object pushes into it.
#include <cstdint>
#include <vector>

#include "IEffectBase.h"
#include "IGraphicsHeadless.h"

struct ParameterChange {
    std::int32_t index;
    ChangeSource source;
    bool operator==(const ParameterChange&) const = default;
};

class TestEffect : public IEffectBase {
public:
    explicit TestEffect(std::int32_t nParams = 23, const char* configuration = "1-1 2-2", std::int32_t nPresets = 1,
                        FormatApi format = FormatApi::Vst3)
        : IEffectBase(nParams, configuration, nPresets, "ZarvikVeltaro", "", "Zarvik", 0x00020102, FourCharCode("VLT7"), FourCharCode("ZvRk"),
                      0, false, false, false, format) {}

    // Defines every parameter as a Double from -15 to 15, step 1, default 0,
    // except index 1 (Bool) and index 2 (Enum of three texts), when present.
    void DefineStandardParameters();

    void ParameterChanged(std::int32_t index, ChangeSource source) override {
        IEffectBase::ParameterChanged(index, source);
        changes.push_back({index, source});
    }
    void PresetsChanged() override { ++presetsChanged; }

    void BeginInformHostOfParamChange(std::int32_t index) override { begun.push_back(index); }
    void InformHostOfParamChange(std::int32_t index, double normalised) override {
        informed.push_back({index, normalised});
    }
    void EndInformHostOfParamChange(std::int32_t index) override { ended.push_back(index); }
    void ReservedD() override {}
    std::int32_t HostSamplePosition() override { return 0; }
    double HostTempo() override { return 120.0; }
    void HostTimeSignature(std::int32_t& numerator, std::int32_t& denominator) override {
        numerator = 4;
        denominator = 4;
    }
    void HostTransport(ITransportInfo&) override {}
    void ResizeEditor(std::int32_t, std::int32_t) override {}
    bool SendMidiToHost(const IMidiMessage*) override {
        ++midiSent;
        return false;
    }

    struct Informed {
        std::int32_t index;
        double normalised;
    };
    std::vector<ParameterChange> changes;
    std::vector<Informed> informed;
    std::vector<std::int32_t> begun;
    std::vector<std::int32_t> ended;
    int presetsChanged = 0;
    int midiSent = 0;
};

class FakeEditor : public IGraphicsHeadless {
public:
    struct Push {
        std::int32_t index;
        double value;
        bool normalised;
    };

    FakeEditor(IEffectBase* plugin, bool* deleted = nullptr, std::int32_t width = 700, std::int32_t height = 600)
        : IGraphicsHeadless(plugin, width, height, 0), deleted_(deleted) {}
    ~FakeEditor() override {
        if (deleted_ != nullptr)
            *deleted_ = true;
    }

    void CreateDrawSurfaces() override {
        ++surfacesCreated;
        rowSpan = (width_ + 3) / 4 * 4;
        pixels.assign(static_cast<std::size_t>(rowSpan) * static_cast<std::size_t>(height_), 0u);
    }
    void PushParamValue(std::int32_t index, double value, bool normalised) override {
        pushes.push_back({index, value, normalised});
    }
    std::uint32_t* DrawPixels() override { return pixels.empty() ? nullptr : pixels.data(); }
    std::int32_t DrawRowSpan() const override { return rowSpan; }

    // A new draw bitmap in other memory, as an editor resize makes.
    void RecreatePixels() { pixels = std::vector<std::uint32_t>(pixels.size(), 0u); }

    int surfacesCreated = 0;
    std::int32_t rowSpan = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<Push> pushes;

private:
    bool* deleted_;
};
