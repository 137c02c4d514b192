/*
 * Runs two server processes on one new database and lets a test reach it both through them and
 * around them. Requests go over HTTP to either process, while accounts are edited and read through
 * a direct storage connection, so a test can compare what the servers answer with what is stored.
 * A skipped set-up leaves the members empty, and the teardown copes with that.
 */
#include "two_servers.hpp"

#include "postgres_test_cluster.hpp"
#include "server/security/tokens.hpp"
#include "test_server.hpp"

#include <fstream>
#include <latch>
#include <thread>

namespace zelvane::server::testing {

namespace {

// The price in this line has to agree with k_pack_price, which tests use to work out how many
// openings an amount of money pays for.
constexpr std::string_view k_stock = "001\\Velmora Rise\\vrell/packs/001.png\\$10000\\1\\1\\1\\1\n";
constexpr int k_servers = 2;

} // namespace

void TwoServers::SetUp() {
  std::string unavailable;
  const auto address = new_postgres_database(unavailable);
  if (!address) {
    GTEST_SKIP() << unavailable;
  }
  m_folder = fresh_folder("two-servers");
  const auto stock = m_folder / "stock.txt";
  std::ofstream(stock) << k_stock;
  for (int i = 0; i < k_servers; ++i) {
    m_processes.push_back(std::make_unique<ServerProcess>(
        std::vector<std::string>{"--listen", "127.0.0.1:0", "--db", *address, "--stock",
                                 stock.string(), "--threads", "4", "--sign-ups-per-minute", "0",
                                 "--logins-per-minute", "0"},
        m_folder / ("server" + std::to_string(i) + ".log")));
  }
  // A loop of its own: waiting inside the loop above would let the first server finish starting
  // before the second began. Port 0 lets the system pick a free port, so the clients can be built
  // only from what each process reports once it serves.
  for (const auto& process : m_processes) {
    m_clients.emplace_back(process->wait_until_serving());
  }
  m_direct = std::make_unique<postgres::PostgresStorage>(*address);
}

void TwoServers::TearDown() {
  m_direct.reset();
  m_processes.clear();
  // The folder is still empty when SetUp skipped for want of a database.
  if (!m_folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
}

// The name goes into the JSON unescaped, so it must hold no quotes or backslashes. The password
// follows from it: "ann" signs up with "pw-ann".
std::string TwoServers::sign_up(const std::string& name, std::size_t on) {
  const auto reply = server(on).post("/center2gen?call=signup", R"({"username":")" + name +
                                                                    R"(","password":"pw-)" + name +
                                                                    R"(","fromguest":""})");
  EXPECT_EQ(reply.status, 200U) << reply.body;
  return reply.body;
}

std::vector<std::string> TwoServers::player_state(const std::string& token, std::size_t on) const {
  const auto reply = server(on).get("/center2gen?call=getdata&params=" + token);
  EXPECT_EQ(reply.status, 200U) << reply.body;
  return fields(reply.body, "|");
}

// Reading, changing and saving share one write transaction, so a request running on a server
// cannot slip a write in between. If the token finds no account, the assertion returns before the
// commit and `change` is not called.
void TwoServers::change_account(const std::string& token,
                                const std::function<void(Account&)>& change) {
  const auto session = m_direct->session();
  WriteTransaction transaction(*session);
  auto found = session->account_by_token(*token_hash(token));
  ASSERT_TRUE(found.has_value());
  change(*found);
  session->save_progress(*found);
  transaction.commit();
}

Account TwoServers::account(const std::string& token) {
  auto found = m_direct->session()->account_by_token(*token_hash(token));
  EXPECT_TRUE(found.has_value());
  return found.value_or(Account{});
}

std::string opening(const std::string& pack, const std::string& token) {
  return "/center2gen?call=openpack&params=" + pack + "||" + token + "||0";
}

// The replies are sized beforehand and each thread fills only its own slot, so they need no lock.
// With three targets, 0 and 2 go to the first server and 1 to the second.
std::vector<Reply> TwoServers::at_once(const std::vector<std::string>& targets) const {
  std::vector<Reply> replies(targets.size());
  std::latch ready(static_cast<std::ptrdiff_t>(targets.size()));
  std::vector<std::thread> threads;
  threads.reserve(targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    threads.emplace_back([this, &replies, &ready, &targets, i] {
      // The latch counts one arrival per target, so no request is sent until the last thread has
      // started.
      ready.arrive_and_wait();
      replies[i] = server(i).get(targets[i]);
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  return replies;
}

} // namespace zelvane::server::testing
