#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zelvane::server::testing {

// A self-signed certificate and its key, as PEM files and as text.
struct TestCertificate {
  std::filesystem::path certificate_file;
  std::filesystem::path key_file;
  std::string certificate_pem;
};

// Makes a new P-256 key and a certificate for `host` (an IP address), valid for a day, and
// writes them into `folder` as NAME.pem and NAME.key.
TestCertificate make_certificate(const std::filesystem::path& folder, std::string_view name,
                                 std::string_view host = "127.0.0.1");

} // namespace zelvane::server::testing
