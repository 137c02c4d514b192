/*
 * Makes a self-signed test certificate with OpenSSL and writes it and its key to PEM files.
 * make_certificate fills in the fields first, signs next and exports last, because the signature
 * covers everything set before it. OpenSSL objects are held by owning pointers, so a check that
 * throws midway leaks none of them.
 */
#include "test_certificate.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace zelvane::server::testing {

namespace {

// The free function is part of the type, so the pointer needs no stored deleter and can't be given
// the wrong one.
template <auto Free> struct Freeing {
  template <class T> void operator()(T* pointer) const { Free(pointer); }
};
using Key = std::unique_ptr<EVP_PKEY, Freeing<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freeing<X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Freeing<X509_EXTENSION_free>>;
using Memory = std::unique_ptr<BIO, Freeing<BIO_free>>;

constexpr long k_valid_seconds = 24L * 60 * 60;

void check(bool done, std::string_view what) {
  if (!done) {
    throw std::runtime_error("cannot make the test certificate: " + std::string(what));
  }
}

// The certificate is passed as both issuer and subject, as it signs itself. X509_add_ext stores a
// copy, so the local extension is still freed here.
void add_extension(X509* certificate, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  const Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
  check(extension != nullptr && X509_add_ext(certificate, extension.get(), -1) == 1, value);
}

// The data pointer belongs to the memory BIO; the returned string copies the bytes before the BIO
// is freed.
template <class Write> std::string pem_of(Write&& write) {
  const Memory memory(BIO_new(BIO_s_mem()));
  check(memory != nullptr && write(memory.get()) == 1, "PEM");
  char* data = nullptr;
  const long size = BIO_get_mem_data(memory.get(), &data);
  return {data, static_cast<std::size_t>(size)};
}

} // namespace

TestCertificate make_certificate(const std::filesystem::path& folder, std::string_view name,
                                 std::string_view host) {
  const Key key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key");
  const Certificate certificate(X509_new());
  check(certificate != nullptr, "certificate");
  X509* cert = certificate.get();
  // Versions count from zero, so 2 means X.509 v3, which extensions need.
  check(X509_set_version(cert, 2) == 1, "version");
  check(ASN1_INTEGER_set(X509_get_serialNumber(cert), 1) == 1, "serial");
  // Starts a minute in the past, so a small clock difference doesn't make the certificate not yet
  // valid.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), k_valid_seconds);
  check(X509_set_pubkey(cert, key.get()) == 1, "public key");
  X509_NAME* subject = X509_get_subject_name(cert);
  const std::string common_name = "zelvane test " + std::string(name);
  check(X509_NAME_add_entry_by_txt(
            subject, "CN", MBSTRING_ASC,
            static_cast<const unsigned char*>(static_cast<const void*>(common_name.c_str())), -1,
            -1, 0) == 1,
        "subject");
  // Copies the subject as it stands, so the name must be complete by now.
  check(X509_set_issuer_name(cert, subject) == 1, "issuer");
  add_extension(cert, NID_basic_constraints, "critical,CA:TRUE");
  // Clients match an IP address against this entry; a DNS name as host would fail here.
  add_extension(cert, NID_subject_alt_name, "IP:" + std::string(host));
  // Returns the size of the signature, not 1, hence the comparison with zero.
  check(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signature");

  TestCertificate made{folder / (std::string(name) + ".pem"), folder / (std::string(name) + ".key"),
                       pem_of([&](BIO* out) { return PEM_write_bio_X509(out, cert); })};
  std::ofstream(made.certificate_file) << made.certificate_pem;
  // The key is written without a passphrase. Each temporary stream closes at the end of its
  // statement, so both files are complete before the paths are returned.
  std::ofstream(made.key_file) << pem_of([&](BIO* out) {
    return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  return made;
}

} // namespace zelvane::server::testing
