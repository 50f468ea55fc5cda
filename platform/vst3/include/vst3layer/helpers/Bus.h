#pragma once
// Component buses and the four bus lists (audio/event x input/output).
#include <memory>
#include <string>
#include <vector>

#include "vst3layer/interfaces/Component.h"
#include "vst3layer/interfaces/Speakers.h"

namespace Steinberg::Vst {

class Bus {
public:
    Bus(const TChar* name, BusType busType, int32 flags);
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    virtual ~Bus() = default;

    bool isActive() const { return active_; }
    void setActive(bool state) { active_ = state; }
    const std::u16string& getName() const { return name_; }
    void setName(const TChar* name);
    BusType getBusType() const { return busType_; }
    int32 getFlags() const { return flags_; }

    // Fills name, busType and flags (and, in subclasses, channelCount); the
    // caller fills mediaType and direction.
    virtual bool getInfo(BusInfo& info) const;

private:
    std::u16string name_;
    BusType busType_;
    int32 flags_;
    bool active_ = false;
};

class AudioBus : public Bus {
public:
    AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arrangement);

    SpeakerArrangement getArrangement() const { return arrangement_; }
    void setArrangement(SpeakerArrangement arrangement) { arrangement_ = arrangement; }
    // channelCount = number of speakers (set bits) of the arrangement.
    bool getInfo(BusInfo& info) const override;

private:
    SpeakerArrangement arrangement_;
};

class EventBus : public Bus {
public:
    EventBus(const TChar* name, BusType busType, int32 flags, int32 channelCount);

    bool getInfo(BusInfo& info) const override;

private:
    int32 channelCount_;
};

class BusList {
public:
    BusList(MediaType type, BusDirection direction) : type_(type), direction_(direction) {}

    MediaType getType() const { return type_; }
    BusDirection getDirection() const { return direction_; }

    Bus* append(std::unique_ptr<Bus> bus);
    int32 size() const { return static_cast<int32>(buses_.size()); }
    bool empty() const { return buses_.empty(); }
    // Null for an index outside the list.
    Bus* at(int32 index) const;
    // Removes (and destroys) one bus; answers false for an index outside the list.
    bool erase(int32 index);
    void clear() { buses_.clear(); }

private:
    MediaType type_;
    BusDirection direction_;
    std::vector<std::unique_ptr<Bus>> buses_;
};

} // namespace Steinberg::Vst
