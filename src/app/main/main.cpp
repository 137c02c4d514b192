/*
 * Hands the process's arguments and standard streams to `run_zelvane`.
 */
#include "app/app.hpp"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  // Starts past argv[0], the program name; the views borrow argv's text.
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return zelvane::run_zelvane(arguments, std::cin, std::cout, std::cerr);
}
