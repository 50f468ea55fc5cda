#pragma once
// What the AAX chunk harness did with the inputs it was given, for the seed
// replay test: whether the last input reached SetChunk and was taken or
// refused, how many of each so far, and the one instance they all went to.
// The harness and its readers run on one thread.
class ZarvikVeltaro;

namespace aaxchunkfuzz {

enum class Outcome {
    TooShort, // fewer than 3 bytes: no chunk was made
    Accepted, // SetChunk answered success
    Refused,  // SetChunk answered an error (and was checked to change nothing)
};

struct Tally {
    Outcome last = Outcome::TooShort;
    int accepted = 0;
    int refused = 0;
};

const Tally& Counts();
// The instance every input goes to (made on first use).
const ZarvikVeltaro& Plugin();

} // namespace aaxchunkfuzz
