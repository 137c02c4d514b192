/*
 * Runs the server from the command line until SIGINT or SIGTERM arrives. Options are parsed before
 * anything is started, so a bad one ends the process with status 2; help and a normal stop give 0,
 * and an exception gives 1.
 */
#include "platform/core/log.hpp"
#include "server/cli/options.hpp"
#include "server/server.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <csignal>
#include <exception>
#include <iostream>
#include <vector>

namespace {

int serve(const std::vector<std::string_view>& arguments) {
  using namespace zelvane::server;
  auto parsed = parse_options(arguments);
  if (std::holds_alternative<ShowHelp>(parsed)) {
    std::cout << usage_text();
    return 0;
  }
  if (const auto* error = std::get_if<OptionError>(&parsed)) {
    std::cerr << "zelvane-server: " << error->message << "\n" << usage_text();
    return 2;
  }
  auto& config = std::get<ServerConfig>(parsed);
  if (config.seed) {
    std::cerr << "zelvane-server: --seed is for tests only: every server started with this seed "
                 "draws the same packs\n";
  }
  // Reads log_level before config is moved into the server below.
  zelvane::log().add_sink(std::make_shared<zelvane::StderrLogSink>(config.log_level));
  try {
    Server server(std::move(config));
    server.start();
    std::cerr << "zelvane-server: serving at " << server.base_url() << "\n";
    boost::asio::io_context signals_io;
    boost::asio::signal_set signals(signals_io, SIGINT, SIGTERM);
    // The handler does nothing: the pending wait alone keeps run() from returning. The first
    // signal completes it, run() is out of work, and control goes on to stop().
    signals.async_wait([](const boost::system::error_code&, int) {});
    signals_io.run();
    server.stop();
  } catch (const std::exception& failure) {
    std::cerr << "zelvane-server: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    return serve(std::vector<std::string_view>(argv + 1, argv + argc));
  } catch (...) {
    return 1;
  }
}
