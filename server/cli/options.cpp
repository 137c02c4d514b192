/*
 * Turns command-line arguments into a server configuration, a request for help or an error
 * message. parse_options walks the arguments in pairs of name and value, and small helpers check
 * each value and report failure as an empty optional or false, which the caller turns into a
 * message. Parsing ends at the first error, so a configuration is returned only when every
 * argument was accepted.
 */
#include "server/cli/options.hpp"

#include "platform/store/atomic_file.hpp"

#include <boost/asio/ip/address.hpp>

#include <charconv>
#include <fstream>
#include <optional>

namespace zelvane::server {

namespace {

// The error text for --threads spells this number out, so the two must change together.
constexpr int k_most_threads = 256;

// The defaults quoted here are plain text and don't follow the configuration's own values; keep
// them in step by hand.
constexpr std::string_view k_usage =
    R"(Usage: zelvane-server [options]

The Zelvane game backend: the web family under /vrell/, the cloud family at the root.

  --listen HOST:PORT   address to listen on (default 127.0.0.1:8080; port 0 takes a free one)
  --public-url URL     address clients reach the server at; the pack list's picture
                       addresses are built from it (default http://, or https:// with
                       TLS, + the listen address)
  --db sqlite:PATH     the database (default sqlite:zelvane-server.db)
  --db postgresql://USER@HOST/NAME
                       a PostgreSQL database instead, which several servers can share
                       (libpq's address; keep the password in ~/.pgpass, not here)
  --threads N          request threads (default 2)
  --stock FILE         the pack list to sell (default: the built-in list)
  --tls-cert FILE      serve HTTPS only, with this certificate (PEM; its chain may follow it)
  --tls-key FILE       and this private key (PEM); the two go together
  --sign-ups-per-minute N
                       sign-ups (guests too) one client address may make a minute, all
                       at once or spread out (default 10; 0: no limit)
  --logins-per-minute N
                       the same for logins (default 20)
  --proxy ADDRESS      a reverse proxy in front of the server (repeatable): its requests are
                       counted under the client its X-Forwarded-For names, and its
                       connections are not held to the limit of one client's
  --publish-key-file FILE
                       lets an operator publish to the push topics (POST /topics/NAME
                       with "Authorization: Bearer KEY") with the key this file holds;
                       without it, publishing is refused. Listening (GET /topics/NAME, a
                       stream of Server-Sent Events) needs no key
  --log-level LEVEL    debug (also a line per request), warning (the default) or error
  --seed N             repeat the same draws for the same requests (for tests only)
  --help               this text

/healthz answers "ok"; /metrics serves request counters and latencies.
)";

// Accepts the text only if all of it is a number that fits the type: "80x" stops early, and 70000
// is out of range for a 16-bit port. from_chars skips no leading blanks and takes no plus sign, so
// those are refused too.
template <class Number> std::optional<Number> number_of(std::string_view text) {
  Number value{};
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

// "HOST:PORT" or "[V6HOST]:PORT".
bool read_listen(std::string_view text, ServerConfig& config) {
  // The last colon separates the port, as an IPv6 host contains colons itself: "[::1]:8080" splits
  // into "[::1]" and 8080, and the brackets are removed below. A colon at the very start means
  // there is no host.
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) {
    return false;
  }
  auto host = text.substr(0, colon);
  if (host.starts_with('[') && host.ends_with(']')) {
    host = host.substr(1, host.size() - 2);
  }
  const auto port = number_of<std::uint16_t>(text.substr(colon + 1));
  // The host is tested again because "[]" passes the first check and is empty once its brackets
  // are gone.
  if (!port || host.empty()) {
    return false;
  }
  // Written only after both parts have passed, so a refused address leaves config as it was.
  config.host = std::string(host);
  config.port = *port;
  return true;
}

// Checked here so that a wrong path is an option error; whether the contents are a certificate
// and its key is the server's to find out when it loads them.
bool readable(std::string_view path) {
  std::ifstream file{std::string(path)};
  // An empty file opens without error, so peek() is needed to refuse it.
  return file.good() && file.peek() != std::ifstream::traits_type::eof();
}

// At this rate the division in rate_of gives exactly 1 ms; a higher one would round down to 0.
constexpr int k_most_per_minute = 60000;
constexpr std::chrono::milliseconds k_minute{60000};

std::optional<RequestRate> rate_of(std::string_view text) {
  const auto per_minute = number_of<int>(text);
  if (!per_minute || *per_minute < 0 || *per_minute > k_most_per_minute) {
    return std::nullopt;
  }
  // Zero is a valid choice and must be handled before the division below.
  if (*per_minute == 0) {
    return RequestRate{};
  }
  // Pairs the count with the minute divided by it: 10 gives 10 and 6000 ms. The division drops
  // fractions, so 7 gives 8571 ms.
  return RequestRate{*per_minute, k_minute / *per_minute};
}

std::optional<LogLevel> log_level_of(std::string_view text) {
  // Compares with the names log_level_name gives, so the spelling isn't repeated here; the match
  // is exact, including case. A new level is accepted only once it is added to this list.
  for (const auto level : {LogLevel::debug, LogLevel::warning, LogLevel::error}) {
    if (text == log_level_name(level)) {
      return level;
    }
  }
  return std::nullopt;
}

} // namespace

std::string_view usage_text() { return k_usage; }

// Later values replace earlier ones when an option is repeated, except --proxy, which adds to a
// list. Help is returned as soon as it is met, even if wrong options follow, but an error before
// it wins.
std::variant<ServerConfig, ShowHelp, OptionError>
parse_options(std::span<const std::string_view> arguments) {
  ServerConfig config;
  std::optional<std::string> certificate;
  std::optional<std::string> key;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view option = arguments[i];
    if (option == "--help" || option == "-h") {
      return ShowHelp{};
    }
    // Every option from here on takes a value. The name hasn't been checked yet, so the message
    // has to cover both an unknown option and a missing value.
    if (i + 1 >= arguments.size()) {
      return OptionError{"unknown option or missing value: " + std::string(option)};
    }
    // Moves past the value, so the loop continues with the next option. The value is taken as it
    // is, even if it looks like an option: "--db --help" names a database.
    const std::string_view value = arguments[++i];
    if (option == "--listen") {
      if (!read_listen(value, config)) {
        return OptionError{"--listen takes HOST:PORT"};
      }
    } else if (option == "--public-url") {
      if (!value.starts_with("http://") && !value.starts_with("https://")) {
        return OptionError{"--public-url takes an http:// or https:// address"};
      }
      config.public_url = std::string(value);
    } else if (option == "--db") {
      config.database = std::string(value);
    } else if (option == "--threads") {
      const auto threads = number_of<int>(value);
      if (!threads || *threads < 1 || *threads > k_most_threads) {
        return OptionError{"--threads takes a number from 1 to 256"};
      }
      config.threads = *threads;
    } else if (option == "--stock") {
      const auto text = read_file(std::string(value));
      if (!text) {
        return OptionError{"cannot read the stock file " + std::string(value)};
      }
      config.stock_text = *text;
    } else if (option == "--tls-cert" || option == "--tls-key") {
      if (!readable(value)) {
        return OptionError{"cannot read the TLS " +
                           std::string(option == "--tls-cert" ? "certificate " : "key ") +
                           std::string(value)};
      }
      (option == "--tls-cert" ? certificate : key) = std::string(value);
    } else if (option == "--sign-ups-per-minute" || option == "--logins-per-minute") {
      const auto rate = rate_of(value);
      if (!rate) {
        return OptionError{std::string(option) + " takes a number from 0 to 60000"};
      }
      (option == "--sign-ups-per-minute" ? config.sign_up_rate : config.login_rate) = *rate;
    } else if (option == "--proxy") {
      boost::system::error_code error;
      // The overload with an error code reports a bad address without throwing. It parses only
      // literal addresses, so a host name is refused.
      const auto address = boost::asio::ip::make_address(std::string(value), error);
      if (error) {
        return OptionError{"--proxy takes an IP address"};
      }
      config.limits.proxies.push_back(address);
    } else if (option == "--publish-key-file") {
      // The key comes from a file, as a command line is visible to every user of the machine.
      const auto text = read_file(std::string(value));
      if (!text) {
        return OptionError{"cannot read the publish key file " + std::string(value)};
      }
      config.publish_key = PublishKey::from_text(*text);
      if (!config.publish_key) {
        return OptionError{"the publish key file " + std::string(value) + " is empty"};
      }
    } else if (option == "--log-level") {
      const auto level = log_level_of(value);
      if (!level) {
        return OptionError{"--log-level takes debug, warning or error"};
      }
      config.log_level = *level;
    } else if (option == "--seed") {
      // Parsed as unsigned, so a negative seed is refused rather than wrapped around.
      const auto seed = number_of<std::uint64_t>(value);
      if (!seed) {
        return OptionError{"--seed takes a whole number"};
      }
      config.seed = *seed;
    } else {
      return OptionError{"unknown option: " + std::string(option)};
    }
  }
  // Can be checked only after the loop, since the two options may come in either order.
  if (certificate.has_value() != key.has_value()) {
    return OptionError{"--tls-cert and --tls-key go together"};
  }
  // The check above ensures that key is set whenever certificate is, so both can be dereferenced.
  if (certificate) {
    config.tls = TlsFiles{std::move(*certificate), std::move(*key)};
  }
  return config;
}

} // namespace zelvane::server
