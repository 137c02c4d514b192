#include "app/app.hpp"
#include "tests/support/test_controllers.hpp"

#include <iostream>
#include <string_view>
#include <vector>

// The game with the test screens, for the automation scripts that drive them.
int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return zelvane::run_zelvane(arguments, std::cin, std::cout, std::cerr,
                              zelvane::testing::test_screens());
}
