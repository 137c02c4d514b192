// zelvane-bench-loader: fills a fresh database with bench players for the server benchmarks and
// writes the sample accounts the load scripts use, one "name password token" line each.

#include "bulk_load.hpp"
#include "platform/store/atomic_file.hpp"
#include "server/open_storage.hpp"
#include "server/security/password_hasher.hpp"
#include "server/security/tokens.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace {

using namespace zelvane::server;

// The defaults and the limit quoted here are typed by hand, so a change to the constants below or
// to the plan's own defaults has to be repeated in this text.
constexpr std::string_view k_usage =
    R"(Usage: zelvane-bench-loader --db ADDRESS --accounts FILE [options]

Fills a fresh database (sqlite:PATH or postgresql://...) with bench players through the
server's own store, and writes the sample accounts to FILE, one "name password token" line each.

  --players N    players to load (default 1000000)
  --sample K     registered accounts spread over the load whose tokens go to FILE (default 1000)
  --batch B      players per transaction (default 20000 for SQLite, 500 for PostgreSQL)
  --seed S       seed of the money and level draws (default 1)
  --writers W    sessions writing side by side, at most 16 (default 1 for SQLite, 8 for
                 PostgreSQL)
)";

// parse() lowers a larger request to this without an error, so --writers 40 runs with 16.
constexpr std::int64_t k_most_writers = 16;
constexpr int k_postgres_writers = 8;
// PostgreSQL holds a lock on every new name until its transaction ends, and its lock table has
// room for some thousands: eight writers of 500 stay well inside it.
constexpr std::int64_t k_postgres_batch = 500;

// writers and batch stay empty unless given on the command line, because their defaults depend on
// the kind of database; load() fills them in once the address is known.
struct LoaderOptions {
  std::string database;
  std::string accounts;
  bench::LoadPlan plan;
  std::optional<int> writers;
  std::optional<std::int64_t> batch;
};

// Accepts a text only if all of it is a decimal number of at least 1. "12x" fails because the
// conversion stops before the end, "0" and "-3" fail the range test, and a number too large for 64
// bits comes back as an error.
std::optional<std::int64_t> positive(std::string_view text) {
  std::int64_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < 1) {
    return std::nullopt;
  }
  return value;
}

// Reads the arguments as option and value pairs in any order; a repeated option keeps its last
// value. Any mistake gives nullopt, which main() answers with the usage text.
std::optional<LoaderOptions> parse(std::span<const std::string_view> arguments) {
  LoaderOptions options;
  // Testing i + 1 keeps a last option without its value from being read past the end; the odd
  // count is refused after the loop.
  for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
    const auto option = arguments[i];
    const auto value = arguments[i + 1];
    if (option == "--db") {
      options.database = std::string(value);
      continue;
    }
    if (option == "--accounts") {
      options.accounts = std::string(value);
      continue;
    }
    // The two text options have already moved on to the next pair, so whatever arrives here must
    // carry a number, even before its name is checked.
    const auto number = positive(value);
    if (!number) {
      return std::nullopt;
    }
    if (option == "--players") {
      options.plan.players = *number;
    } else if (option == "--sample") {
      options.plan.sample = *number;
    } else if (option == "--batch") {
      options.batch = *number;
    } else if (option == "--writers") {
      // The limit is applied in 64 bits, before the cast, so a huge number cannot wrap round when
      // narrowed to int.
      options.writers = static_cast<int>(std::min<std::int64_t>(*number, k_most_writers));
    } else if (option == "--seed") {
      options.plan.seed = static_cast<std::uint64_t>(*number);
    } else {
      return std::nullopt;
    }
  }
  if (arguments.size() % 2 != 0 || options.database.empty() || options.accounts.empty()) {
    return std::nullopt;
  }
  return options;
}

// The hash the server itself would store, at the players' cost, computed once: every
// registered bench account shares it, so that a million accounts load in minutes.
std::string password_hash_of(const std::string& password) {
  PasswordHasher hasher(PasswordCost::interactive(), 1);
  boost::asio::io_context io;
  // co_spawn only queues the coroutine. io.run() has to come before get(), since this thread is
  // the one that drives the context and get() would otherwise wait for ever.
  auto hashed = boost::asio::co_spawn(io, hasher.hash(password), boost::asio::use_future);
  io.run();
  auto encoded = hashed.get();
  if (!encoded) {
    throw std::runtime_error("the password hash was refused");
  }
  return *encoded;
}

// A line redrawn at most a few times a second, whatever the batch size.
class ProgressLine {
public:
  explicit ProgressLine(std::int64_t total) : m_total(total) {}

  void operator()(std::int64_t stored) {
    const auto now = std::chrono::steady_clock::now();
    // The call that reaches the total skips the time limit, so the final figures are drawn however
    // soon they follow the previous ones.
    if (stored < m_total && now - m_drawn < k_redraw) {
      return;
    }
    m_drawn = now;
    const std::chrono::duration<double> elapsed = now - m_started;
    // An average since the start, not a current speed: 50000 players after 2.5 s show as 20000 per
    // second. The test avoids dividing by zero on an immediate first call.
    const double rate = elapsed.count() > 0 ? static_cast<double>(stored) / elapsed.count() : 0;
    // The carriage return redraws the same line, and the trailing spaces cover what a slightly
    // longer earlier text left behind.
    std::fprintf(stderr, "\rloaded %lld of %lld players, %.0f per second, %.0f s   ",
                 static_cast<long long>(stored), static_cast<long long>(m_total), rate,
                 elapsed.count());
    if (stored == m_total) {
      std::fputc('\n', stderr);
    }
  }

private:
  static constexpr std::chrono::milliseconds k_redraw{500};
  std::int64_t m_total;
  // Set on construction, which load() does after hashing and opening the storage, so neither of
  // them counts in the rate.
  std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point m_drawn{};
};

int load(const LoaderOptions& options) {
  auto plan = options.plan;
  // Only this prefix selects the SQLite defaults; every other address gets the PostgreSQL ones.
  // Values given on the command line win in both cases.
  const bool sqlite = options.database.starts_with("sqlite:");
  plan.writers = options.writers.value_or(sqlite ? 1 : k_postgres_writers);
  plan.batch = options.batch.value_or(sqlite ? plan.batch : k_postgres_batch);
  // One fresh password per run, shared by all the sample accounts. Its plain text is kept because
  // the load scripts need it, while the plan receives only the hash.
  const std::string password = new_token();
  plan.password_hash = password_hash_of(password);
  const auto storage = open_storage(options.database);
  const auto sample = bench::bulk_load(*storage, plan, ProgressLine(plan.players));
  std::string lines;
  for (const auto& account : sample) {
    lines += account.name + " " + password + " " + account.token + "\n";
  }
  // Written only after the load has returned, so a load that throws leaves no new accounts file.
  // The lines hold passwords and tokens in plain text, hence the owner-only access.
  zelvane::write_file_atomically(options.accounts, lines, zelvane::FileAccess::owner_only);
  std::cerr << "wrote " << sample.size() << " sample accounts to " << options.accounts << "\n";
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto options = parse(arguments);
  if (!options) {
    std::cerr << k_usage;
    // The exit status tells a wrong command line (2) from a failed load (1).
    return 2;
  }
  try {
    return load(*options);
  } catch (const std::exception& failure) {
    // The leading newline moves the message off a progress line that may still be unfinished.
    std::cerr << "\nzelvane-bench-loader: " << failure.what() << "\n";
    return 1;
  }
}
