#pragma once

#include <boost/asio/ssl/context.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace zelvane::server {

// The PEM files HTTPS is served with: the certificate (its chain may follow it) and its key.
struct TlsFiles {
  std::string certificate;
  std::string key;
};

class TlsError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A server context for TLS 1.2 and later with the files' certificate and key. Throws TlsError,
// naming the file and OpenSSL's reason, when one cannot be loaded or the key is not the
// certificate's.
std::unique_ptr<boost::asio::ssl::context> tls_context(const TlsFiles& files);

} // namespace zelvane::server
