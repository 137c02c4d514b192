/*
 * Builds the server's TLS context from a certificate chain and key on disk, turning load failures
 * into TlsError.
 */
#include "server/http/tls.hpp"

namespace zelvane::server {

namespace ssl = boost::asio::ssl;

std::unique_ptr<ssl::context> tls_context(const TlsFiles& files) {
  auto context = std::make_unique<ssl::context>(ssl::context::tls_server);
  // The tls_server method negotiates the version, so the older protocols have to be switched off
  // one by one.
  context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                       ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 |
                       ssl::context::single_dh_use);
  // The error_code overloads report failure without throwing, which lets each message name its
  // file.
  boost::system::error_code error;
  context->use_certificate_chain_file(files.certificate, error);
  if (error) {
    throw TlsError("cannot load the TLS certificate " + files.certificate + ": " + error.message());
  }
  // OpenSSL also refuses here a key that is not the certificate's ("key values mismatch").
  context->use_private_key_file(files.key, ssl::context::pem, error);
  if (error) {
    throw TlsError("cannot load the TLS key " + files.key + ": " + error.message());
  }
  return context;
}

} // namespace zelvane::server
