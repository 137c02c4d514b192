/*
 * Fires simultaneous requests at two servers sharing one database and counts how many get through.
 * Each Burst describes a starting account, a request, the expected number of successes and the
 * refusal for the rest; one parameterised test prepares the account, sends the burst and runs the
 * burst's own check on the result. A separate test races sign-ups for a single name.
 */
#include "test_server.hpp"
#include "two_servers.hpp"

#include <algorithm>
#include <ostream>
#include <thread>

namespace zelvane::server::testing {
namespace {

// Meant for answers with status 200: a refusal word has no leading number, and stoll would throw.
std::int64_t earnings_of(const Reply& reply) { return std::stoll(fields(reply.body, "/").at(0)); }

struct Burst {
  std::string name;
  // The account before the burst.
  std::int64_t money;
  int level;
  // Whether an opening comes first, for the burst to double.
  bool opened_before;
  // The request, with TOKEN and EARNINGS standing for their values.
  std::string request;
  int requests;
  int succeed;
  unsigned refused_status;
  std::string refused_word;
  // What the account must hold afterwards, given the account before and the answers that
  // succeeded.
  std::function<void(const Account& before, const Account& after,
                     const std::vector<Reply>& succeeded)>
      check;
};

// GoogleTest finds this by its name and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const Burst& burst, std::ostream* out) { *out << burst.name; }

std::string with(std::string text, const std::string& word, const std::string& value) {
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
    text.replace(at, word.size(), value);
    // The search resumes behind the inserted value, so a value that contains the word is not
    // replaced again and the loop ends.
    at += value.size();
  }
  return text;
}

const std::vector<Burst> k_bursts{
    {"TwentyOpeningsWithMoneyForFive", 5 * k_pack_price, 1, false,
     "/center2gen?call=openpack&params=001||TOKEN||0", 20, 5, 402, "MONEY_COUNT_ERROR",
     [](const Account& before, const Account& after, const std::vector<Reply>& succeeded) {
       std::int64_t earned = 0;
       for (const auto& reply : succeeded) {
         earned += earnings_of(reply);
       }
       // The balance has to account for five prices and the earnings of precisely the answers that
       // succeeded; a lost update would leave it off.
       EXPECT_EQ(after.money, before.money - 5 * k_pack_price + earned);
       EXPECT_GE(after.money, 0);
     }},
    {"TenDailies", 0, 1, false, "/center2gen?call=openpack&params=daily||TOKEN||0", 10, 3, 403,
     "DAILY ERROR",
     [](const Account&, const Account& after, const std::vector<Reply>&) {
       EXPECT_EQ(after.daily_opened, 3);
     }},
    {"TenSpecialsWithTwoEarned", 0, 10, false, "/center2gen?call=openpack&params=901||TOKEN||0", 10,
     2, 403, "LEVEL ERROR",
     [](const Account&, const Account& after, const std::vector<Reply>& succeeded) {
       EXPECT_EQ(after.specials_opened.at(0), 2);
       // Two requests that read the same counter would both end in ":2", so one ":1" shows they
       // ran one after the other.
       const auto last_of_wave =
           std::count_if(succeeded.begin(), succeeded.end(),
                         [](const Reply& r) { return r.body.ends_with(":1"); });
       EXPECT_EQ(last_of_wave, 1) << "waves 2 and 1, once each";
     }},
    {"TenDoubles", k_pack_price, 1, true, "/double?token=TOKEN&sum=EARNINGS", 10, 1, 409,
     "DOUBLE_ERROR",
     [](const Account& before, const Account& after, const std::vector<Reply>&) {
       // `before` is read after the preparing opening, so last_earnings is the amount the single
       // successful double adds.
       EXPECT_EQ(after.money, before.money + before.last_earnings);
       EXPECT_FALSE(after.double_available);
     }},
};

class ConcurrentBurst : public TwoServers, public ::testing::WithParamInterface<Burst> {};

// The burst is split over both servers and sent at once: the account's row admits one request
// at a time whichever process serves it, so exactly as many succeed as the account allows.
TEST_P(ConcurrentBurst, SucceedsExactlyAsOftenAsTheAccountAllows) {
  const Burst& burst = GetParam();
  const auto token = sign_up("alice");
  change_account(token, [&](Account& account) {
    account.money = burst.money;
    account.level = burst.level;
  });
  // Stays empty unless an opening comes first; the requests of the other bursts do not contain
  // EARNINGS.
  std::string earnings;
  if (burst.opened_before) {
    const auto reply = server(0).get(opening("001", token));
    ASSERT_EQ(reply.status, 200U) << reply.body;
    earnings = std::to_string(earnings_of(reply));
  }
  // Taken after the preparing opening, so its price and earnings do not count towards the burst.
  const Account before = account(token);

  const auto target = with(with(burst.request, "TOKEN", token), "EARNINGS", earnings);
  const auto replies =
      at_once(std::vector<std::string>(static_cast<std::size_t>(burst.requests), target));
  std::vector<Reply> succeeded;
  for (const auto& reply : replies) {
    if (reply.status == 200) {
      succeeded.push_back(reply);
    } else {
      // Any other failure, such as a server error under contention, fails the test here and does
      // not pass as a refusal.
      EXPECT_EQ(reply.status, burst.refused_status) << reply.body;
      EXPECT_EQ(reply.body, burst.refused_word);
    }
  }
  EXPECT_EQ(static_cast<int>(succeeded.size()), burst.succeed);
  burst.check(before, account(token), succeeded);
}

// GoogleTest requires these names to be unique and without spaces or punctuation.
std::string burst_name(const ::testing::TestParamInfo<Burst>& burst) { return burst.param.name; }

INSTANTIATE_TEST_SUITE_P(SplitOverBothServers, ConcurrentBurst, ::testing::ValuesIn(k_bursts),
                         burst_name);

TEST_F(TwoServers, ParallelSignUpsOfOneNameOnBothServersMakeOneAccount) {
  // Sized before the threads start: each writes its own element, so no lock is needed and nothing
  // is reallocated under them.
  std::vector<Reply> replies(8);
  std::vector<std::thread> threads;
  threads.reserve(replies.size());
  for (std::size_t i = 0; i < replies.size(); ++i) {
    threads.emplace_back([this, &replies, i] {
      replies[i] =
          server(i).post("/center2gen?call=signup", R"({"username":"twin","password":"pw)" +
                                                        std::to_string(i) + R"(","fromguest":""})");
    });
  }
  // All threads must be joined before the replies are read, and a std::thread destroyed while
  // joinable ends the process.
  for (auto& thread : threads) {
    thread.join();
  }
  std::vector<std::string> tokens;
  for (const auto& reply : replies) {
    if (reply.status == 200) {
      tokens.push_back(reply.body);
    } else {
      EXPECT_EQ(reply.status, 409U);
      EXPECT_EQ(reply.body, "USERNAME_TAKEN");
    }
  }
  // Of eight sign-ups with different passwords one gets a token, and the other seven are told the
  // name is taken.
  ASSERT_EQ(tokens.size(), 1U);
  EXPECT_EQ(player_state(tokens[0], 1).at(3), "twin");
}

} // namespace
} // namespace zelvane::server::testing
