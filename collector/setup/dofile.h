// Scrambling of the shipped data files (engine rules, sentiment dictionary): every byte is
// XOR-combined with a 16-byte key walked with period 17 (indices 0..15, then 0 once more).
// The operation is its own inverse; the scrambled file has the length of the plain one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lorvik::collector {

using ScrambleKey = std::array<uint8_t, 16>;

// The build-time key of this program.
const ScrambleKey& data_file_key();
// Key from 32 hex digits (invalid digits count as 0).
ScrambleKey key_from_hex(std::string_view hex);

// Scrambles or unscrambles bytes in place, position counted from offset.
void scramble_bytes(std::string& bytes, const ScrambleKey& pwd, std::size_t offset = 0);

// Unscrambles (or scrambles) in_fname into out_file, which is created readable by its owner
// only. A file that cannot be read or written prints its message and the cause, waits for a key
// and ends the process with exit code 1.
void dofile(const std::string& in_fname, const ScrambleKey& pwd, const std::string& out_file);

}  // namespace lorvik::collector
