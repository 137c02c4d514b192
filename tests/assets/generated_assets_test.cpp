/*
 * Checks the pictures and sounds the generator left in the build's folder by decoding them and
 * measuring the result. The case lists here state the expected names, sizes and lengths by hand,
 * and are compared with the generator's own picture list, so a new picture must be added in both
 * places. Further tests look at single properties, such as the fade of the light rays or the seam
 * of the music loop. The last ones run write_assets() again into a temporary folder, once to
 * compare bytes with the build and once to see it fail.
 */
#include "assets/generator/asset_list.hpp"
#include "platform/store/atomic_file.hpp"
#include "server/art/card_art.hpp"

#include "decoded_sound.hpp"
#include "tests/server/art/decoded_picture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace zelvane::assets {
namespace {

namespace fs = std::filesystem;
using art::testing::decode_picture;
using art::testing::DecodedPicture;
using testing::decode_wav;
using testing::DecodedSound;

// The folder the build filled by running the generator.
const fs::path k_built{ZELVANE_GENERATED_ASSETS_DIR};

// A folder of this process's own under the temporary folder, so that two runs of the suite on
// one machine never remove each other's files.
fs::path own_temp_folder(const std::string& name) {
  return fs::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
}

// What the four corner pixels must be: alpha 255 for opaque, alpha 0 for transparent.
enum class Corners { opaque, transparent };

struct PictureCase {
  std::string name;
  int width;
  int height;
  Corners corners;
};

// GoogleTest finds this by its name and argument type and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const PictureCase& picture, std::ostream* out) { *out << picture.name; }

// 13 packs of two halves each give 26 pictures, and the list below adds 13 more, 39 in all. The
// count is used again where every asset has to fail.
std::vector<PictureCase> picture_cases() {
  std::vector<PictureCase> cases;
  for (const char* pack : {"001", "002", "003", "004", "005", "006", "007", "901", "902", "903",
                           "904", "905", "999"}) {
    for (const char* half : {"-0", "-1"}) {
      cases.push_back({std::string("boosters/") + pack + half, 360, 600, Corners::transparent});
    }
  }
  const std::vector<PictureCase> others{
      {"007dos", 300, 420, Corners::opaque},
      {"Empty", 300, 420, Corners::transparent},
      {"error", 300, 420, Corners::transparent},
      {"backgrounds/menu", 1080, 1920, Corners::opaque},
      {"backgrounds/booster", 1080, 1920, Corners::opaque},
      {"backgrounds/profile", 1080, 1920, Corners::opaque},
      {"backgrounds/inventory", 1080, 1920, Corners::opaque},
      {"LightRays", 1024, 1024, Corners::transparent},
      {"confetti", 1080, 1920, Corners::transparent},
      {"ui/button", 600, 200, Corners::transparent},
      {"ui/panel", 960, 1280, Corners::transparent},
      {"ui/bar_frame", 840, 90, Corners::transparent},
      {"ui/bar_fill", 840, 90, Corners::transparent},
  };
  cases.insert(cases.end(), others.begin(), others.end());
  return cases;
}

// Empty both when the file is missing and when it does not decode, so callers check the result
// before they use it.
std::optional<DecodedPicture> built_picture(const std::string& name) {
  const auto bytes = read_file(picture_file(k_built, name));
  return bytes ? decode_picture(*bytes) : std::nullopt;
}

std::optional<DecodedSound> built_sound(const std::string& name) {
  const auto bytes = read_file(sound_file(k_built, name));
  return bytes ? decode_wav(*bytes) : std::nullopt;
}

class BuiltPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BuiltPictureTest, DecodesAtItsSizeWithItsCorners) {
  const PictureCase& expected = GetParam();
  const auto picture = built_picture(expected.name);
  ASSERT_TRUE(picture.has_value()) << expected.name;
  EXPECT_EQ(picture->width, expected.width);
  EXPECT_EQ(picture->height, expected.height);
  const int corner_alpha = expected.corners == Corners::opaque ? 255 : 0;
  // The corners come from the decoded size, not the expected one, so a picture of the wrong size
  // is reported without reading outside its pixels.
  for (const auto& [x, y] :
       {std::pair{0, 0}, std::pair{picture->width - 1, 0}, std::pair{0, picture->height - 1},
        std::pair{picture->width - 1, picture->height - 1}}) {
    EXPECT_EQ(picture->at(x, y)[3], corner_alpha) << expected.name << " at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, BuiltPictureTest, ::testing::ValuesIn(picture_cases()),
                         [](const ::testing::TestParamInfo<PictureCase>& test) {
                           std::string name = test.param.name;
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so "boosters/001-0" becomes "boosters_001_0". The cast is
                           // needed because std::isalnum is undefined for negative values.
                           std::ranges::replace_if(
                               name,
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                               '_');
                           return name;
                         });

// Works in both directions: it fails for a picture the generator lists and no case covers, and for
// a case the generator no longer makes.
TEST(BuiltPictureTest, EveryPictureOfTheListIsExpected) {
  std::vector<std::string> listed;
  for (const auto& picture : picture_assets()) {
    listed.push_back(picture.name);
  }
  std::vector<std::string> expected;
  for (const auto& picture : picture_cases()) {
    expected.push_back(picture.name);
  }
  // Sorting takes the order out of the comparison but keeps duplicates, so a name listed twice
  // still fails.
  std::ranges::sort(listed);
  std::ranges::sort(expected);
  EXPECT_EQ(listed, expected);
}

// Compares whole files byte for byte, so the pictures in the game and those drawn by the server
// cannot drift apart. A sample of records stands for the rest.
TEST(BuiltPictureTest, PackHalvesAreTheServersPackPictures) {
  for (const char* record : {"003-0", "003-1", "902-0", "999-1"}) {
    EXPECT_EQ(read_file(picture_file(k_built, std::string("boosters/") + record)),
              art::pack_picture_png(record))
        << record;
  }
  EXPECT_EQ(read_file(picture_file(k_built, "007dos")), art::pack_picture_png("007dos"));
}

TEST(BuiltPictureTest, TheEmptySlotIsFaintAndTheErrorCardIsNot) {
  const auto empty = built_picture("Empty");
  const auto error = built_picture("error");
  ASSERT_TRUE(empty && error);
  // The middle of an empty slot lets the screen show through; the error card covers it.
  EXPECT_LT(empty->at(60, 120)[3], 40);
  EXPECT_EQ(error->at(60, 120)[3], 255);
  const auto& red = error->at(60, 120);
  // Red has to lead green by more than 20 levels, so a grey or white card would not pass.
  EXPECT_GT(red[0], red[1] + 20);
}

TEST(BuiltPictureTest, LightRaysAreBrightInTheMiddleAndFadeOut) {
  const auto rays = built_picture("LightRays");
  ASSERT_TRUE(rays.has_value());
  EXPECT_GT(rays->at(512, 512)[3], 200);
  EXPECT_EQ(rays->at(512, 512)[0], 255);
  // Both points lie straight above the centre, 472 and 212 pixels away, and the farther one must
  // be fainter.
  EXPECT_LT(rays->at(512, 40)[3], rays->at(512, 300)[3]);
}

TEST(BuiltPictureTest, ConfettiIsScatteredPiecesOverTransparency) {
  const auto confetti = built_picture("confetti");
  ASSERT_TRUE(confetti.has_value());
  std::size_t covered = 0;
  for (const auto& pixel : confetti->pixels) {
    // Counts a pixel as covered when it is more than about half opaque, which leaves out the soft
    // edges of the pieces.
    if (pixel[3] > 128) {
      ++covered;
    }
  }
  const double share = static_cast<double>(covered) / static_cast<double>(confetti->pixels.size());
  // Of 2,073,600 pixels, between about 20,700 and 414,700 may be covered. An empty picture fails
  // the first limit and a filled one the second.
  EXPECT_GT(share, 0.01);
  EXPECT_LT(share, 0.2);
}

// `shortest` and `longest` are in seconds, and both limits are themselves allowed.
struct SoundCase {
  std::string name;
  int channels;
  double shortest;
  double longest;
};

void PrintTo(const SoundCase& sound, std::ostream* out) { *out << sound.name; }

// The effects are mono and only the music is stereo, which the tests of the loop rely on when they
// step through its samples.
std::vector<SoundCase> sound_cases() {
  return {
      {"open", 1, 0.8, 1.6},     {"click", 1, 0.03, 0.15}, {"card", 1, 0.3, 0.7},
      {"lastcard", 1, 0.6, 1.4}, {"earn", 1, 0.8, 2.0},    {"music", 2, 8.0, 16.0},
  };
}

class BuiltSoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(BuiltSoundTest, DecodesAsCdQualityPcmOfItsLengthAndIsAudibleWithoutClipping) {
  const SoundCase& expected = GetParam();
  const auto sound = built_sound(expected.name);
  ASSERT_TRUE(sound.has_value()) << expected.name;
  EXPECT_EQ(sound->rate, 44100);
  EXPECT_EQ(sound->format, AUDIO_S16LSB);
  EXPECT_EQ(sound->channels, expected.channels);
  EXPECT_GE(sound->seconds(), expected.shortest);
  EXPECT_LE(sound->seconds(), expected.longest);
  EXPECT_GT(testing::peak_of(*sound), 0.5);
  // Clipped samples would sit at full scale, close to 1, so a peak below 0.99 leaves room above
  // the loudest one.
  EXPECT_LT(testing::peak_of(*sound), 0.99);
  // A peak alone could come from one stray sample in a silent file; the average level rules that
  // out.
  EXPECT_GT(testing::rms_of(*sound), 0.03);
}

INSTANTIATE_TEST_SUITE_P(Sounds, BuiltSoundTest, ::testing::ValuesIn(sound_cases()),
                         [](const ::testing::TestParamInfo<SoundCase>& test) {
                           return test.param.name;
                         });

// An effect that stops away from zero ends in an audible click. The limit of 0.002 is about 65
// steps of the 32768 in a 16-bit sample.
TEST(BuiltSoundTest, EveryEffectEndsInSilence) {
  for (const char* name : {"open", "click", "card", "lastcard", "earn"}) {
    const auto sound = built_sound(name);
    ASSERT_TRUE(sound.has_value()) << name;
    EXPECT_LT(std::abs(sound->mono(sound->frames() - 1)), 0.002) << name;
  }
}

TEST(BuiltSoundTest, TheLastCardWhooshIsDeeperThanTheCardWhoosh) {
  const auto card = built_sound("card");
  const auto last = built_sound("lastcard");
  ASSERT_TRUE(card && last);
  // Counted per second because the two sounds differ in length; fewer sign changes mean a lower
  // sound.
  EXPECT_LT(testing::crossings_per_second(*last), testing::crossings_per_second(*card) / 2);
}

TEST(BuiltSoundTest, TheMusicJoinsItsEndToItsStartWithoutAJump) {
  const auto music = built_sound("music");
  ASSERT_TRUE(music.has_value());
  // The step from the last frame back to the first is no bigger than the steps the music
  // takes inside the loop all the time.
  std::vector<int> steps;
  // The channels are interleaved, so the sample before this one in the same channel is two places
  // back.
  for (std::size_t i = 2; i < music->samples.size(); ++i) {
    steps.push_back(std::abs(music->samples[i] - music->samples[i - 2]));
  }
  std::ranges::sort(steps);
  // The 99th percentile, not the maximum, so a few unusually large steps inside the music cannot
  // excuse a jump at the seam. Of 1000 sorted steps this takes the one at index 990.
  const int usual = steps[steps.size() * 99 / 100];
  // The index of the last frame's first channel; adding `channel` gives the matching sample for
  // each side.
  const std::size_t last = music->samples.size() - 2;
  for (std::size_t channel = 0; channel < 2; ++channel) {
    EXPECT_LE(std::abs(music->samples[channel] - music->samples[last + channel]), usual);
  }
}

TEST(BuiltSoundTest, TheMusicPlaysOnToItsLastFrameLeavingNoGapInTheLoop) {
  const auto music = built_sound("music");
  ASSERT_TRUE(music.has_value());
  // A tenth of a second at 44100 frames a second.
  const std::size_t tail = 4410;
  double sum = 0;
  for (std::size_t frame = music->frames() - tail; frame < music->frames(); ++frame) {
    sum += music->mono(frame) * music->mono(frame);
  }
  // The end may be quieter than the whole, but not below a quarter of its average level, which a
  // fade to silence would be.
  EXPECT_GT(std::sqrt(sum / tail), testing::rms_of(*music) / 4);
}

TEST(WriteAssetsTest, ASecondRunWritesTheSameBytes) {
  const fs::path folder = own_temp_folder("zelvane-assets-second-run");
  fs::remove_all(folder);
  // An empty result means no asset failed. It also keeps the comparisons below from passing merely
  // because files are missing on both sides.
  EXPECT_TRUE(write_assets(folder).empty());
  for (const auto& picture : picture_cases()) {
    // The other side was written by the generator's run during the build, so anything that varies
    // between runs, such as an unseeded random number, would show as a difference.
    EXPECT_EQ(read_file(picture_file(folder, picture.name)),
              read_file(picture_file(k_built, picture.name)))
        << picture.name;
  }
  for (const auto& sound : sound_cases()) {
    EXPECT_EQ(read_file(sound_file(folder, sound.name)), read_file(sound_file(k_built, sound.name)))
        << sound.name;
  }
  fs::remove_all(folder);
}

TEST(WriteAssetsTest, AFolderThatCannotBeMadeFailsEveryAsset) {
  const fs::path blocker = own_temp_folder("zelvane-assets-blocker");
  fs::remove_all(blocker);
  // A plain file takes the place of the parent folder, so "assets" cannot be created beneath it.
  write_file_atomically(blocker, "a file where the folder should be");
  const auto failed = write_assets(blocker / "assets");
  // Each asset is reported, not just the first to fail: 39 pictures and 6 sounds make 45.
  EXPECT_EQ(failed.size(), picture_cases().size() + sound_cases().size());
  EXPECT_TRUE(std::ranges::find(failed, "music") != failed.end());
  fs::remove_all(blocker);
}

} // namespace
} // namespace zelvane::assets
