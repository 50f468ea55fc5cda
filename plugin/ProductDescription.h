#pragma once
// The product's identity, written once: read by the plug-in class, every
// format wrapper and every module entry.
#include <cstdint>

#include "CoreTypes.h"
#include "ProductVersion.h"

namespace product {

inline constexpr const char* kEffectName = "ZarvikVeltaro";
inline constexpr const char* kProductName = "";
inline constexpr const char* kMakerName = "Zarvik";
// Major in bits 16 and up, minor in bits 8 to 15, patch in bits 0 to 7.
inline constexpr std::int32_t kVersion = kVersionMajor << 16 | kVersionMinor << 8 | kVersionPatch;
inline constexpr std::int32_t kUniqueCode = FourCharCode("VLT7");
inline constexpr std::int32_t kMakerCode = FourCharCode("ZvRk");
// Blank-separated "inputs-outputs" items.
inline constexpr const char* kChannelConfiguration = "1-1 2-2";

// VST 3: the class identifier's first two words (the maker and unique codes
// follow them), the class's category and the factory's vendor.
inline constexpr std::uint32_t kVst3ClassIdWords[2] = {0xF2AEE70Du, 0x00DE4F4Eu};
inline constexpr const char* kVst3Category = "Fx|EQ";
inline constexpr const char* kVst3Vendor = kMakerName;

// AAX: the effect's identifier, its category (equaliser) and its name lists,
// each name ended by a line feed.
inline constexpr const char* kAaxEffectId = "com.Zarvik.aax.ZarvikVeltaro";
inline constexpr std::uint32_t kAaxCategory = 1;
inline constexpr const char* kAaxEffectNames = "ZarvikVeltaro\n";
inline constexpr const char* kAaxManufacturerNames = "Zarvik\n";

} // namespace product
