/*
 * Checks the WAV files made by encode_wav() in two ways: by decoding them again through SDL, and
 * by reading the header's bytes directly. The first shows that the samples, channels and rate
 * survive, the second that the sizes in the header agree with the data.
 */
#include "assets/generator/wav_writer.hpp"

#include "decoded_sound.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zelvane::assets {
namespace {

using testing::decode_wav;

// Reads four bytes with the lowest first, as WAV stores them: D2 07 00 00 gives 2002.
std::uint32_t u32_at(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  }
  return value;
}

TEST(WavWriterTest, AStereoSoundReadsBackAs16BitPcmAtTheGameRate) {
  const Sound sound{2, {0.0F, 0.5F, -0.5F, 1.0F, -1.0F, 0.25F}};
  const auto decoded = decode_wav(encode_wav(sound));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->rate, 44100);
  EXPECT_EQ(decoded->channels, 2);
  EXPECT_EQ(decoded->format, AUDIO_S16LSB);
  // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, and 0.25 gives 8192.
  EXPECT_EQ(decoded->samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 8192}));
}

TEST(WavWriterTest, SamplesBeyondFullScaleAreClippedNotWrapped) {
  const auto decoded = decode_wav(encode_wav(Sound{1, {1.5F, -3.0F, 1.0001F}}));
  ASSERT_TRUE(decoded.has_value());
  // Without the clipping, 1.0001 would scale to 32770, which does not fit in 16 bits. The lower
  // limit is -32767, so both sides are equally far from zero.
  EXPECT_EQ(decoded->samples, (std::vector<std::int16_t>{32767, -32767, 32767}));
}

TEST(WavWriterTest, TheHeaderSizesMatchTheData) {
  const std::string bytes = encode_wav(Sound{1, std::vector<float>(1001, 0.1F)});
  ASSERT_EQ(bytes.size(), 44U + 2002U);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 of header and 2002 of data, less 8, is
  // 2038.
  EXPECT_EQ(u32_at(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32_at(bytes, 28), 44100U * 2U); // bytes a second, mono
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(u32_at(bytes, 40), 2002U);
}

TEST(WavWriterTest, AMonoSoundKeepsItsLength) {
  const auto decoded = decode_wav(encode_wav(silence(1, 0.5)));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->channels, 1);
  // Half a second at 44100 frames a second.
  EXPECT_EQ(decoded->frames(), 22050U);
}

} // namespace
} // namespace zelvane::assets
