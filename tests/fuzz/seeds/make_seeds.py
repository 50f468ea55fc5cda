#!/usr/bin/env python3
"""Writes the fuzz harnesses' seed inputs (seeds/state, seeds/host_calls,
seeds/aax_chunk).

The seeds are small valid starting points; libFuzzer mutates them. Their byte
layout follows the harnesses' readers (StateFuzzer.cpp, HostCallFuzzer.cpp,
tests/aax/fuzz/ChunkFuzzer.cpp). The AAX chunk seeds are also replayed by
aax_chunk_fuzz_seeds, which expects each named seed here to be taken or
refused as its name says.
Usage: make_seeds.py DEFAULT_STATE CHANGED_STATE, two states saved by the
plug-in (render --state-out): one with the defaults, one with changes and the
bypass on.
"""
import json
import os
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))


def write(folder, name, data):
    os.makedirs(os.path.join(here, folder), exist_ok=True)
    with open(os.path.join(here, folder, name), "wb") as f:
        f.write(bytes(data))


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def u64(v):
    return struct.pack("<Q", v & 0xFFFFFFFFFFFFFFFF)


def f64(v):
    return struct.pack("<d", v)


def state_seed(flags, piece, fail_at, failure, content):
    return bytes([flags, piece]) + struct.pack("<H", fail_at) + bytes([failure]) + content


def saved_state(stream_state):
    """The plug-in's own state record (length word and JSON text) at the start
    of a VST 3 state stream, without the bypass word after it."""
    length = struct.unpack("<i", stream_state[:4])[0]
    return stream_state[:4 + length]


def aax_seed(foreign_identifier, size_mode, cut, data):
    """Byte 0: identifier (even VLT7, odd another), byte 1: size field mode
    (0 exact, 1 shorter by byte 2, 2 negative, 3 zero), then the chunk data."""
    return bytes([1 if foreign_identifier else 0, size_mode, cut]) + data


def with_values(state, values):
    """The state record with the named parameters' values replaced, written
    compactly with sorted keys as the plug-in writes it."""
    root = json.loads(state[4:].decode())
    for item in root["params"]:
        if item["name"] in values:
            item["value"] = values.pop(item["name"])
    assert not values, values
    text = json.dumps(root, sort_keys=True, separators=(",", ":")).encode()
    return struct.pack("<i", len(text)) + text


def write_aax_chunk_seeds(default_stream):
    state = saved_state(default_stream)
    write("aax_chunk", "default", aax_seed(False, 0, 0, state))
    # The output link is on and the output gain is not the negated input
    # gain: a restore gives back what the state says.
    odd = with_values(state, {"Low Shelf Gain": 2.5, "EQ1 Gain": -4.7, "EQ2 Gain": 11.2,
                              "High Shelf Gain": -14.9, "Input Gain": 7.3, "Output Gain": 3.0,
                              "Link output to input": 1.0})
    write("aax_chunk", "link-on-odd-gains", aax_seed(False, 0, 0, odd))
    # Refused: another identifier, a size field that lies, JSON that does not parse.
    write("aax_chunk", "wrong-identifier", aax_seed(True, 0, 0, odd))
    write("aax_chunk", "size-shorter-than-data", aax_seed(False, 1, 100, odd))
    write("aax_chunk", "size-negative", aax_seed(False, 2, 0, odd))
    write("aax_chunk", "size-zero", aax_seed(False, 3, 0, odd))
    text = state[4:].rstrip(b"}")
    write("aax_chunk", "bad-json-unclosed", aax_seed(False, 0, 0, struct.pack("<i", len(text)) + text))


# ---- host call sequence ----
ARRANGEMENT, SETUP, ACTIVE, PROCESSING, PROCESS, DIRECT_SET, ROUND_TRIP, STATE_BYTES, INITIALIZE, CONVERSIONS, QUERIES = range(11)
RATES = [44100, 48000, 88200, 96000, 192000, 22050, 8000, 11025, 32000, 384000,
         1, 3, 4, 100, 0, -44100, 1e6, 44100.5, 29400, 17640]
BLOCKS = [512, 256, 1024, 64, 1, 2, 17, 4096, 8192, 8193, 20000, 0, -1, 65536, 1 << 20, 2**31 - 1]
LENGTHS = [512, 256, 1, 2, 3, 7, 17, 63, 64, 100, 127, 128, 255, 257, 511,
           513, 1000, 1024, 2048, 4095, 4096, 4097, 8192, 8193, 0, -1, 20000]
KINDS = {"empty": 0, "mono": 1, "stereo": 2}


def arrangement(ins, outs, kinds_in, kinds_out):
    b = bytes([ARRANGEMENT, ins, outs])
    for i in range(2):
        b += bytes([KINDS[kinds_in[i]], KINDS[kinds_out[i]]])
    return b


def setup(rate, block, bits64):
    return bytes([SETUP, RATES.index(rate), BLOCKS.index(block), 1 if bits64 else 0, 0])


def process(length, channels, signal=1, size=0, queues=(), in_place=False, context=False):
    """size: 0 as set up, 1 32-bit, 2 64-bit. queues: (id byte, [(offset byte, value byte)])."""
    b = bytes([PROCESS, LENGTHS.index(length), size, signal]) + u32(12345)
    b += bytes([1, 1])                      # one input bus, one output bus
    for _ in range(2):                      # input bus, then output bus
        b += bytes([channels, 0]) + bytes([0] * channels) + bytes([0])
    b += bytes([0 if in_place else 1])
    b += bytes([len(queues)])
    for pid, points in queues:
        b += bytes([pid, len(points)])
        for offset, value in points:
            b += bytes(offset) + bytes(value)
    if context:
        b += bytes([0]) + u32(2 | 1024) + f64(44100.0) + u64(4410) + f64(1.5) + f64(120.0) + u32(4) + u32(4)
    else:
        b += bytes([1])
    b += bytes([0, 0])                      # inputs and outputs given
    if not queues:
        b += bytes([1])                     # an (empty) change list given
    return b


def main():
    default_state = open(sys.argv[1], "rb").read()
    changed_state = open(sys.argv[2], "rb").read()

    write("state", "default", state_seed(0, 0, 0xFFFF, 0, default_state))
    write("state", "changed-both-readers-pieces", state_seed(0b0110, 9, 0xFFFF, 0, changed_state))
    binary = struct.pack("<i", 23) + b"".join(f64(v) for v in
                                              [300, 3, 1000, -6, 2, 900, 6, 0, 5000, 9, 1, 1.5, -1.5, 1, 250, 1,
                                               1, -80, 0, 0, 12000, 60, 1]) + struct.pack("<i", 0)
    write("state", "binary-chunk-controller", state_seed(0b1001, 0, 0xFFFF, 0, binary))
    # Refused states: JSON cut short, a stream failing part-way, one ending early.
    write("state", "json-cut-at-400", state_seed(0b0100, 0, 0xFFFF, 0, changed_state[:400]))
    write("state", "stream-fails-at-100", state_seed(0b1000, 5, 100, 0, changed_state))
    write("state", "stream-ends-early-both-readers", state_seed(0b0110, 0, 300, 2, changed_state))
    # Found by fuzz_state: a state whose own part reads (the input gain set with
    # the output link on) but whose bypass word is bad must be refused whole.
    write("state", "bad-bypass-word-after-link", bytes([0xFF] * 9))

    # offset byte 1 (frames / 2), value byte 6 then a fraction
    mid = (bytes([1]), bytes([6, 200]))
    start = (bytes([0]), bytes([1]))
    host = b""
    host += arrangement(1, 1, ["stereo", "stereo"], ["stereo", "stereo"])
    host += setup(44100, 512, False)
    host += bytes([ACTIVE, 1, PROCESSING, 1])
    host += process(512, 2, signal=1, queues=[(3, [mid]), (10, [start])])
    host += process(257, 2, signal=2, context=True)
    host += bytes([ROUND_TRIP])
    host += process(512, 2, signal=7, queues=[(23, [start])])  # bypass on
    write("host_calls", "stereo-44100-32bit", host)

    host = b""
    host += arrangement(1, 1, ["mono", "mono"], ["mono", "mono"])
    host += setup(48000, 1024, True)
    host += bytes([ACTIVE, 1, PROCESSING, 1])
    host += process(1000, 1, signal=2, queues=[(14, [mid]), (18, [start])])
    host += process(1024, 1, signal=1, in_place=True)
    host += bytes([DIRECT_SET, 5, 2])
    host += bytes([ROUND_TRIP])
    host += process(17, 1, signal=3)
    write("host_calls", "mono-48000-64bit", host)

    host = b""
    host += setup(96000, 4096, True)
    host += bytes([ACTIVE, 1])
    host += process(4096, 2, signal=1, queues=[(0, [mid]), (8, [mid]), (20, [start])])
    host += bytes([ACTIVE, 0])
    host += setup(22050, 256, False)
    host += bytes([ACTIVE, 1])
    host += process(256, 2, signal=2)
    host += bytes([INITIALIZE, 1, QUERIES, 1, 1, 0, 0, 0, 0, 1, 1, 1])
    write("host_calls", "rate-changes", host)

    write_aax_chunk_seeds(default_state)


if __name__ == "__main__":
    main()
