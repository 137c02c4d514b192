#include "bulk_load.hpp"

#include "player_spread.hpp"
#include "server/security/tokens.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace zelvane::server::bench {

namespace {

constexpr std::int64_t k_guests_in_ten = 3;

bool is_guest(std::int64_t index) { return index % 10 < k_guests_in_ten; }

// How many registered accounts come before `index`.
std::int64_t registered_before(std::int64_t index) {
  return index - index / 10 * k_guests_in_ten - std::min(index % 10, k_guests_in_ten);
}

// Guests are named as the game names them, "Guest" and nine digits.
std::string name_of(std::int64_t index) {
  if (is_guest(index)) {
    const std::string digits = std::to_string(index);
    return "Guest" + std::string(9 - std::min<std::size_t>(9, digits.size()), '0') + digits;
  }
  return "player" + std::to_string(index);
}

// Every `stride`-th registered account is a sample account, so that the sample covers the
// whole range of ids (and of money and level) instead of the first accounts only. Decided by
// the index alone, so that the writers need not agree on anything.
class SampleChoice {
public:
  explicit SampleChoice(const LoadPlan& plan)
      : m_sample(plan.sample),
        m_stride(std::max<std::int64_t>(1, registered_before(plan.players) / plan.sample)) {}

  bool sampled(std::int64_t index) const {
    const std::int64_t registered = registered_before(index);
    return !is_guest(index) && registered % m_stride == 0 && registered / m_stride < m_sample;
  }

private:
  std::int64_t m_sample;
  std::int64_t m_stride;
};

struct Sampled {
  std::int64_t index = 0;
  BenchAccount account;
};

// One batch in one transaction. Each batch draws from its own seed, so that the players are
// the same whichever writer loads which batch.
void load_batch(StorageSession& session, const LoadPlan& plan, const SampleChoice& choice,
                std::int64_t first, std::int64_t end, std::vector<Sampled>& sample) {
  SeededRandom random(plan.seed * 1'000'003 + static_cast<std::uint64_t>(first));
  WriteTransaction transaction(session);
  for (std::int64_t index = first; index < end; ++index) {
    const bool guest = is_guest(index);
    Account player = drawn_player(name_of(index), guest, random);
    const bool sampled = choice.sampled(index);
    if (sampled) {
      player.money = std::max(player.money, k_sample_money);
    }
    const auto id = session.create_account(player, guest ? "" : plan.password_hash);
    if (!id) {
      throw std::runtime_error("the store already holds " + player.name +
                               ": load into a fresh database");
    }
    const std::string token = new_token();
    session.add_token(*id, *token_hash(token));
    if (sampled) {
      sample.push_back({index, {player.name, token}});
    }
  }
  transaction.commit();
}

} // namespace

std::vector<BenchAccount> bulk_load(Storage& storage, const LoadPlan& plan,
                                    const LoadProgress& progress) {
  const SampleChoice choice(plan);
  std::atomic<std::int64_t> next_first{0};
  std::atomic<bool> failed{false};
  std::mutex reporting;
  std::int64_t stored = 0;
  std::exception_ptr failure;
  std::vector<Sampled> sample;

  const auto write = [&] {
    try {
      const auto session = storage.session();
      std::vector<Sampled> own;
      while (!failed) {
        const std::int64_t first = next_first.fetch_add(plan.batch);
        if (first >= plan.players) {
          break;
        }
        const std::int64_t end = std::min(plan.players, first + plan.batch);
        load_batch(*session, plan, choice, first, end, own);
        const std::scoped_lock lock(reporting);
        stored += end - first;
        progress(stored);
      }
      const std::scoped_lock lock(reporting);
      sample.insert(sample.end(), own.begin(), own.end());
    } catch (...) {
      const std::scoped_lock lock(reporting);
      failed = true;
      failure = std::current_exception();
    }
  };
  std::vector<std::thread> writers;
  writers.reserve(static_cast<std::size_t>(std::max(plan.writers, 0)));
  for (int i = 0; i < plan.writers; ++i) {
    writers.emplace_back(write);
  }
  for (auto& writer : writers) {
    writer.join();
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
  std::sort(sample.begin(), sample.end(),
            [](const Sampled& a, const Sampled& b) { return a.index < b.index; });
  std::vector<BenchAccount> accounts;
  accounts.reserve(sample.size());
  for (auto& entry : sample) {
    accounts.push_back(std::move(entry.account));
  }
  return accounts;
}

} // namespace zelvane::server::bench
