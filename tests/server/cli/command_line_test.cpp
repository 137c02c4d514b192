/*
 * Runs the built server through the shell to check its exit status and messages, and calls
 * parse_options directly to check how flags fill the configuration. The shell runs cover what
 * needs a whole process: the help text, refusals, and starting and stopping on a signal. The
 * direct calls can look at single fields of ServerConfig. Tests that need files make a folder of
 * their own and remove it at the end.
 */
#include "server/cli/options.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zelvane::server::testing {
namespace {

// A status of -1 means there was no ordinary exit: the pipe could not be opened, or the shell was
// ended by a signal.
struct Run {
  int status = -1;
  std::string output;
};

// Runs a shell command line, standard error joined to standard output.
Run run_shell(const std::string& command) {
  Run run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  std::array<char, 4096> chunk{};
  // fread returns 0 at the end of the output, which ends the loop. Appending by length takes a
  // short last chunk correctly and keeps any zero bytes.
  while (const auto read = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
    run.output.append(chunk.data(), read);
  }
  // pclose waits for the command to end, so the output has to be read first; closing early could
  // cut off a command that is still writing.
  const int status = pclose(pipe);
  // The value from pclose is a wait status, not an exit code, and has to be unpacked.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

Run run_server(const std::string& arguments) {
  // popen captures standard output alone, so standard error is joined here to make error messages
  // visible to the tests. The arguments go through the shell and are split at spaces there.
  return run_shell(std::string(ZELVANE_SERVER_BINARY) + " " + arguments + " 2>&1");
}

TEST(ServerCommandLine, HelpListsEveryFlag) {
  const auto run = run_server("--help");
  EXPECT_EQ(run.status, 0);
  // Flags are looked up together with their value names, so a change to either in the help text
  // fails here.
  for (const char* flag :
       {"--listen HOST:PORT", "--public-url URL", "--db sqlite:PATH", "--threads N", "--stock FILE",
        "--tls-cert FILE", "--tls-key FILE", "--seed N", "--sign-ups-per-minute N",
        "--logins-per-minute N", "--proxy ADDRESS", "--publish-key-file FILE", "--log-level LEVEL",
        "--help"}) {
    EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
  }
}

TEST(ServerCommandLine, RefusesWhatThisBuildCannotServe) {
  struct Case {
    std::string arguments;
    int status;
    std::string says;
  };
  // Bad values and unreadable files end with status 2, the database failures at the end with
  // status 1. Those two rows also give port 0, which lets the system pick a free port. /dev/null
  // can be read but holds nothing, so it gets a different message from a missing key file.
  const std::vector<Case> cases{
      {"--tls-cert /nonexistent/server.pem --tls-key /nonexistent/server.key", 2,
       "cannot read the TLS certificate /nonexistent/server.pem"},
      {"--listen nowhere", 2, "--listen takes HOST:PORT"},
      {"--threads 0", 2, "--threads takes a number"},
      {"--stock /nonexistent/stock.txt", 2, "cannot read the stock file"},
      {"--frobnicate 1", 2, "unknown option"},
      {"--proxy nowhere", 2, "--proxy takes an IP address"},
      {"--sign-ups-per-minute -1", 2, "--sign-ups-per-minute takes a number"},
      {"--logins-per-minute many", 2, "--logins-per-minute takes a number"},
      {"--log-level chatty", 2, "--log-level takes debug, warning or error"},
      {"--publish-key-file /nonexistent/key", 2, "cannot read the publish key file"},
      {"--publish-key-file /dev/null", 2, "the publish key file /dev/null is empty"},
      {"--listen 127.0.0.1:0 --db postgresql://127.0.0.1:1/zelvane", 1,
       "cannot connect to PostgreSQL"},
      {"--listen 127.0.0.1:0 --db mysql:x", 1, "--db takes sqlite:PATH"},
  };
  for (const auto& entry : cases) {
    const auto run = run_server(entry.arguments);
    EXPECT_EQ(run.status, entry.status) << entry.arguments;
    EXPECT_NE(run.output.find(entry.says), std::string::npos) << run.output;
  }
}

TEST(ServerCommandLine, SeedSaysItIsForTestsAndTheServerStopsCleanlyOnTerm) {
  const auto folder = fresh_folder("seed-test");
  const auto database = (folder / "seed.db").string();
  const auto output = (folder / "output.txt").string();
  // Starts the server, waits until it says it serves, then asks it to stop.
  const auto run = run_shell(std::string(ZELVANE_SERVER_BINARY) +
                             " --seed 42 --listen 127.0.0.1:0 --db sqlite:" + database + " >" +
                             output + " 2>&1 & pid=$!; for i in $(seq 500); do grep -q serving " +
                             output + " && break; sleep 0.01; done; kill -TERM $pid; wait $pid;" +
                             " echo exit=$?; cat " + output);
  EXPECT_NE(run.output.find("--seed is for tests only"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("serving at http://127.0.0.1:"), std::string::npos) << run.output;
  // The status of the whole line is that of its last command, cat, so the server's exit code is
  // read from the echoed text.
  EXPECT_NE(run.output.find("exit=0"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(database));
  std::filesystem::remove_all(folder);
}

TEST(ServerCommandLine, OptionsFillTheConfiguration) {
  const auto folder = fresh_folder("options-test");
  const auto stock = folder / "stock.txt";
  // In the file each doubled backslash is a single one. The unnamed stream closes at the end of
  // this statement, so the text is on disk before the options are parsed.
  std::ofstream(stock) << "001\\A\\vrell/packs/001.png\\$1\\1\\1\\1\\1\n";
  // The argument array holds views, so the path needs a named string that outlives them.
  const std::string stock_path = stock.string();
  const std::array<std::string_view, 22> arguments{"--listen",
                                                   "[::1]:9001",
                                                   "--public-url",
                                                   "https://zelvane.example",
                                                   "--db",
                                                   "sqlite:/srv/z.db",
                                                   "--threads",
                                                   "8",
                                                   "--stock",
                                                   stock_path,
                                                   "--seed",
                                                   "7",
                                                   "--proxy",
                                                   "10.1.2.3",
                                                   "--proxy",
                                                   "::1",
                                                   "--sign-ups-per-minute",
                                                   "30",
                                                   "--logins-per-minute",
                                                   "0",
                                                   "--log-level",
                                                   "error"};
  const auto parsed = parse_options(arguments);
  // std::get throws when the variant holds something else, so this check has to stop the test
  // first.
  ASSERT_TRUE(std::holds_alternative<ServerConfig>(parsed));
  const auto& config = std::get<ServerConfig>(parsed);
  // The brackets separate an IPv6 address from its port: "[::1]:9001" becomes host "::1" and port
  // 9001.
  EXPECT_EQ(config.host, "::1");
  EXPECT_EQ(config.port, 9001);
  EXPECT_EQ(config.public_url, "https://zelvane.example");
  EXPECT_EQ(config.database, "sqlite:/srv/z.db");
  EXPECT_EQ(config.threads, 8);
  // The configuration holds the content of the stock file, not its path.
  EXPECT_EQ(config.stock_text, "001\\A\\vrell/packs/001.png\\$1\\1\\1\\1\\1\n");
  EXPECT_EQ(config.seed, 7U);
  // A repeated --proxy adds to the list, in the order given, instead of replacing the earlier one.
  EXPECT_EQ(config.limits.proxies,
            (std::vector<boost::asio::ip::address>{boost::asio::ip::make_address("10.1.2.3"),
                                                   boost::asio::ip::make_address("::1")}));
  EXPECT_EQ(config.sign_up_rate.burst, 30);
  // Thirty a minute becomes a burst of 30 and one more every 60 / 30 = 2 seconds.
  EXPECT_EQ(config.sign_up_rate.interval, std::chrono::seconds(2));
  // Zero is accepted as a rate and gives a burst of 0, whereas a negative number is refused, as
  // the table of refusals shows for sign-ups.
  EXPECT_EQ(config.login_rate.burst, 0);
  EXPECT_EQ(config.log_level, LogLevel::error);
  // Without --publish-key-file the key stays empty instead of becoming an empty string.
  EXPECT_FALSE(config.publish_key.has_value());
  std::filesystem::remove_all(folder);
}

// The key is read from its file, final line break aside, and the command line never holds it.
TEST(ServerCommandLine, PublishKeyComesFromItsFile) {
  const auto folder = fresh_folder("publish-key-test");
  const auto key_file = (folder / "publish.key").string();
  std::ofstream(key_file) << "s3cret-key\n";
  const std::array<std::string_view, 2> arguments{"--publish-key-file", key_file};
  const auto parsed = parse_options(arguments);
  ASSERT_TRUE(std::holds_alternative<ServerConfig>(parsed));
  // This refers into parsed, which must stay alive while the key is used.
  const auto& key = std::get<ServerConfig>(parsed).publish_key;
  ASSERT_TRUE(key.has_value());
  EXPECT_TRUE(key->authorizes("Bearer s3cret-key"));
  // The line break is dropped from the file's text but not from what a caller sends, so a header
  // with one at its end does not match.
  EXPECT_FALSE(key->authorizes("Bearer s3cret-key\n"));
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zelvane::server::testing
