/*
 * Writes a fixed 44-byte header followed by the samples in their interleaved order. The sizes in
 * the header are worked out from the sample count beforehand, so nothing has to be patched
 * afterwards.
 */
#include "assets/generator/wav_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zelvane::assets {
namespace {

constexpr std::uint32_t k_bytes_per_sample = 2;
constexpr std::uint32_t k_header_bytes = 44;

// RIFF stores every number little-endian, whatever the machine.
void put_u32(std::string& out, std::uint32_t value) {
  // Lowest byte first: 44100 is 0xAC44 and becomes 44 AC 00 00.
  for (unsigned shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<char>((value >> shift) & 0xFFU));
  }
}

void put_u16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFFU));
  out.push_back(static_cast<char>((value >> 8U) & 0xFFU));
}

} // namespace

std::string encode_wav(const Sound& sound) {
  const auto channels = static_cast<std::uint32_t>(sound.channels);
  const auto data_bytes = static_cast<std::uint32_t>(sound.samples.size()) * k_bytes_per_sample;
  const std::uint32_t block = channels * k_bytes_per_sample;
  std::string out;
  out.reserve(k_header_bytes + data_bytes);
  out += "RIFF";
  // The RIFF size leaves out its own tag and size field, 8 bytes. For 100 stereo frames the data
  // is 400 bytes and this is 436.
  put_u32(out, k_header_bytes - 8 + data_bytes);
  out += "WAVE";
  out += "fmt ";
  put_u32(out, 16);
  put_u16(out, 1); // integer PCM
  put_u16(out, channels);
  put_u32(out, k_sample_rate);
  put_u32(out, k_sample_rate * block);
  put_u16(out, block);
  put_u16(out, k_bytes_per_sample * 8);
  out += "data";
  put_u32(out, data_bytes);
  for (const float sample : sound.samples) {
    // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
    const auto value =
        static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F));
    put_u16(out, static_cast<std::uint16_t>(value));
  }
  return out;
}

} // namespace zelvane::assets
