// zelvane-assets FOLDER: draws the game's pictures and synthesizes its sounds into FOLDER.
#include "assets/generator/asset_list.hpp"
#include "platform/core/log.hpp"

#include <iostream>
#include <memory>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zelvane-assets FOLDER\n";
    return 2;
  }
  zelvane::log().add_sink(std::make_shared<zelvane::StderrLogSink>(zelvane::LogLevel::warning));
  const auto failed = zelvane::assets::write_assets(argv[1]);
  if (!failed.empty()) {
    std::cerr << "zelvane-assets: " << failed.size() << " assets could not be made\n";
    return 1;
  }
  return 0;
}
