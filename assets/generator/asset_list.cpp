/*
 * Gathers the pictures and sounds into one job list and lets a few threads make and write them.
 * Nothing is drawn or synthesized while the list is built: a job holds a function that yields the
 * file's bytes, and a worker calls it. The list is complete before the threads start and is only
 * read afterwards, so the workers share just the atomic index and the locked list of failures. One
 * asset's failure is noted by name and the rest still go ahead.
 */
#include "assets/generator/asset_list.hpp"

#include "assets/generator/backgrounds.hpp"
#include "assets/generator/card_slot_pictures.hpp"
#include "assets/generator/effect_pictures.hpp"
#include "assets/generator/effect_sounds.hpp"
#include "assets/generator/music.hpp"
#include "assets/generator/pack_pictures.hpp"
#include "assets/generator/ui_pictures.hpp"
#include "assets/generator/wav_writer.hpp"
#include "platform/core/log.hpp"
#include "platform/store/atomic_file.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace zelvane::assets {
namespace {

constexpr unsigned k_workers = 4;

} // namespace

std::vector<PictureAsset> picture_assets() {
  std::vector<PictureAsset> all;
  // An initializer list's elements are const, so each group is copied here; the copy is what lets
  // its pictures be moved out below.
  for (auto group : {pack_pictures(), card_slot_pictures(), background_pictures(),
                     effect_pictures(), ui_pictures()}) {
    for (auto& picture : group) {
      all.push_back(std::move(picture));
    }
  }
  return all;
}

std::vector<SoundAsset> sound_assets() {
  return {
      {"open", pack_opening_sound},  {"click", click_sound},   {"card", card_sound},
      {"lastcard", last_card_sound}, {"earn", earnings_sound}, {"music", music_loop},
  };
}

std::filesystem::path picture_file(const std::filesystem::path& folder, std::string_view name) {
  return folder / (std::string(name) + ".png");
}

std::filesystem::path sound_file(const std::filesystem::path& folder, std::string_view name) {
  return folder / (std::string(name) + ".wav");
}

std::vector<std::string> write_assets(const std::filesystem::path& folder) {
  struct Job {
    std::string name;
    std::filesystem::path file;
    std::function<std::optional<std::string>()> make;
  };
  std::vector<Job> jobs;
  for (auto& picture : picture_assets()) {
    // The name is read twice before the drawing function is moved out of the picture.
    jobs.push_back({picture.name, picture_file(folder, picture.name), std::move(picture.png)});
  }
  for (auto& sound : sound_assets()) {
    jobs.push_back({sound.name, sound_file(folder, sound.name),
                    [synthesize = std::move(sound.synthesize)]() -> std::optional<std::string> {
                      return encode_wav(synthesize());
                    }});
  }
  // The assets do not depend on each other and the large pictures take a while, so a few
  // workers make them side by side; a build that runs the generator shares the machine.
  std::mutex failures_mutex;
  std::vector<std::string> failed;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // Each worker takes the next unclaimed index, so no job is done twice and a worker stuck on a
    // large picture does not hold up the others. The loop ends once the index passes the last job.
    for (std::size_t index = next++; index < jobs.size(); index = next++) {
      const Job& job = jobs[index];
      std::optional<std::string> problem;
      try {
        const auto bytes = job.make();
        if (bytes) {
          write_file_atomically(job.file, *bytes);
        } else {
          problem = "could not make " + job.name;
        }
      } catch (const std::exception& error) {
        problem = "could not write " + job.name + ": " + error.what();
      }
      if (problem) {
        log().error("assets: " + *problem);
        const std::lock_guard lock(failures_mutex);
        failed.push_back(job.name);
      }
    }
  };
  {
    // hardware_concurrency may return 0 when it cannot tell, and the lower bound turns that into
    // one worker.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1U, k_workers);
    // The jthreads join at the end of this block, so `jobs` and `failed` outlive them and `failed`
    // can be read below without the lock.
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < workers; ++i) {
      threads.emplace_back(work);
    }
  }
  // Failures arrive in whatever order the workers met them; sorting makes the result the same from
  // run to run.
  std::ranges::sort(failed);
  return failed;
}

} // namespace zelvane::assets
