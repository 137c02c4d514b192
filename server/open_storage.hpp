#pragma once

#include "server/storage/storage.hpp"

#include <memory>
#include <stdexcept>
#include <string_view>

namespace zelvane::server {

class StorageAddressError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The store named by a --db address: "sqlite:PATH" for the embedded file. Throws
// StorageAddressError for an address this build cannot serve.
std::unique_ptr<Storage> open_storage(std::string_view address);

} // namespace zelvane::server
