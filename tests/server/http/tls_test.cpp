/*
 * Runs a server on loopback with a freshly made certificate and checks how it answers over TLS,
 * and how unusable certificate files and incomplete command lines are refused. The fixture makes a
 * folder, puts a certificate in it and turns the two files into a config; most tests start a
 * server from that and talk to it through a client that is given the same certificate to trust.
 * The last two tests start nothing: one expects the constructor of Server to throw, the other
 * looks only at what parse_options returns.
 */
#include "https_client.hpp"
#include "server/cli/options.hpp"
#include "server/server.hpp"
#include "test_certificate.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace zelvane::server::testing {
namespace {

class ServerTls : public ::testing::Test {
public:
  ServerTls()
      : m_folder(fresh_folder("tls-test")), m_certificate(make_certificate(m_folder, "server")) {}
  // The error_code overload does not report a failed removal by throwing, which in a destructor
  // would end the whole test program.
  ~ServerTls() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  // A copy would share the folder, and the first of the two to be destroyed would remove it under
  // the other.
  ServerTls(const ServerTls&) = delete;
  ServerTls& operator=(const ServerTls&) = delete;
  ServerTls(ServerTls&&) = delete;
  ServerTls& operator=(ServerTls&&) = delete;

protected:
  // Port 0 lets the system pick a free port, so a test has to ask server->port() for the real one.
  // The database lies in the fixture's folder and goes away with it.
  ServerConfig config(const TlsFiles& files) const {
    ServerConfig config;
    config.port = 0;
    config.database = "sqlite:" + (m_folder / "server.db").string();
    config.password_cost = PasswordCost::test_minimum();
    config.tls = files;
    return config;
  }

  // The server is already listening when it is returned. It lives in the test body, so it is
  // destroyed before the fixture removes its files.
  std::unique_ptr<Server> started() const {
    auto server = std::make_unique<Server>(config(files_of(m_certificate)));
    server->start();
    return server;
  }

  static TlsFiles files_of(const TestCertificate& certificate) {
    return {certificate.certificate_file.string(), certificate.key_file.string()};
  }

  // Declared before m_certificate because members are initialised in this order, and the
  // certificate is written into this folder.
  std::filesystem::path m_folder;
  TestCertificate m_certificate;
};

TEST_F(ServerTls, ServesTheGameOverHttpsToAClientThatVerifiesTheCertificate) {
  const auto server = started();
  EXPECT_EQ(server->base_url(), "https://127.0.0.1:" + std::to_string(server->port()));
  const HttpsClient client(server->port(), m_certificate.certificate_pem);
  const auto health = client.get("/healthz");
  EXPECT_EQ(health.status, 200U);
  EXPECT_EQ(health.body, "ok");

  const auto token =
      client.post("/center2gen?call=signup", R"({"username":"tlsplayer","password":"secret1"})");
  ASSERT_EQ(token.status, 200U) << token.body;
  const auto opening = client.get("/center2gen?call=openpack&params=001||" + token.body + "||0");
  EXPECT_EQ(opening.status, 200U) << opening.body;
  const auto state = client.get("/center2gen?call=getdata&params=" + token.body);
  ASSERT_EQ(state.status, 200U);
  // The first field of an opening is what it earned. A new account has 300 and the opening costs
  // 8, so earnings of 5 must leave 297 in the state read afterwards.
  const auto earnings = std::stoll(fields(opening.body, "/").at(0));
  EXPECT_EQ(fields(state.body, "|").at(0), std::to_string(300 - 8 + earnings));
}

TEST_F(ServerTls, APeerThatDropsTheConnectionIsNotCountedAsABadRequest) {
  const auto server = started();
  const HttpsClient client(server->port(), m_certificate.certificate_pem);
  EXPECT_EQ(client.get_and_drop("/healthz").status, 200U);
  EXPECT_EQ(client.get("/healthz").status, 200U);
  const auto metrics = client.get("/metrics").body;
  // The dropped request and the complete one after it both count as 200, which makes 2. The count
  // is read over a third request, to another route.
  EXPECT_NE(metrics.find(R"(zelvane_requests_total{route="/healthz",status="200"} 2)"),
            std::string::npos)
      << metrics;
  EXPECT_EQ(metrics.find("unreadable"), std::string::npos) << metrics;
}

TEST_F(ServerTls, AnOversizeBodyIsRefusedOverTlsToo) {
  const auto server = started();
  const HttpsClient client(server->port(), m_certificate.certificate_pem);
  // The body is 65536 bytes; the request after it shows that the refusal did not stop the server.
  const auto reply =
      client.post("/center2gen?call=login", std::string(std::size_t{64} * 1024, 'x'));
  EXPECT_EQ(reply.status, 413U);
  EXPECT_EQ(client.get("/healthz").status, 200U);
}

TEST_F(ServerTls, PlainHttpGetsNoAnswerAndTheServerKeepsServing) {
  const auto server = started();
  const HttpClient plain(server->port());
  // The request goes out unencrypted where the server expects a TLS handshake. Status 0 is how raw
  // reports a connection closed without an answer.
  EXPECT_EQ(plain.raw("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").status, 0U);
  EXPECT_EQ(HttpsClient(server->port(), m_certificate.certificate_pem).get("/healthz").status,
            200U);
}

TEST_F(ServerTls, AClientRefusesACertificateItDoesNotTrustOrOfAnotherHost) {
  const auto server = started();
  // This certificate is for the same address but has a key of its own, so trust is the only thing
  // that can fail. The next check turns it round: the right certificate, but a host it was not
  // made for.
  const auto stranger = make_certificate(m_folder, "stranger");
  EXPECT_ANY_THROW(HttpsClient(server->port(), stranger.certificate_pem).get("/healthz"));
  EXPECT_ANY_THROW(
      HttpsClient(server->port(), m_certificate.certificate_pem, "127.0.0.2").get("/healthz"));
  EXPECT_EQ(HttpsClient(server->port(), m_certificate.certificate_pem).get("/healthz").status,
            200U);
}

TEST_F(ServerTls, FilesThatCannotServeAreNamedInTheError) {
  const auto other = make_certificate(m_folder, "other");
  const auto garbage = m_folder / "garbage.pem";
  std::ofstream(garbage) << "not a certificate\n";
  struct Case {
    TlsFiles files;
    std::string says;
  };
  // The first two cases each put garbage in one of the places. In the third both files are well
  // formed but the key belongs to another certificate, and only the key's path is required in the
  // message.
  const std::vector<Case> cases{
      {{garbage.string(), m_certificate.key_file.string()},
       "cannot load the TLS certificate " + garbage.string()},
      {{m_certificate.certificate_file.string(), garbage.string()},
       "cannot load the TLS key " + garbage.string()},
      {{m_certificate.certificate_file.string(), other.key_file.string()}, other.key_file.string()},
  };
  for (const auto& entry : cases) {
    try {
      Server server(config(entry.files));
      // Reached only when the constructor did not throw. An exception of another type is not
      // caught here and fails the test through the framework.
      ADD_FAILURE() << "served with " << entry.files.certificate << " and " << entry.files.key;
    } catch (const TlsError& failure) {
      EXPECT_NE(std::string(failure.what()).find(entry.says), std::string::npos) << failure.what();
    }
  }
}

TEST_F(ServerTls, TheCommandLineTakesBothFilesOrNeither) {
  const std::string certificate = m_certificate.certificate_file.string();
  const std::string key = m_certificate.key_file.string();
  const std::string missing = (m_folder / "missing.pem").string();
  struct Case {
    // Views only: the strings they point to are the locals above and literals, which outlive the
    // parsing.
    std::vector<std::string_view> arguments;
    std::string says;
  };
  const std::vector<Case> cases{
      {{"--tls-cert", certificate}, "--tls-cert and --tls-key go together"},
      {{"--tls-key", key}, "--tls-cert and --tls-key go together"},
      {{"--tls-cert", missing, "--tls-key", key}, "cannot read the TLS certificate " + missing},
      {{"--tls-cert", certificate, "--tls-key", missing}, "cannot read the TLS key " + missing},
  };
  for (const auto& entry : cases) {
    const auto parsed = parse_options(entry.arguments);
    // Has to stop the test on failure, since std::get on the other alternative would throw.
    ASSERT_TRUE(std::holds_alternative<OptionError>(parsed)) << entry.says;
    EXPECT_EQ(std::get<OptionError>(parsed).message, entry.says);
  }
  // The key comes first here, to show that each file is matched by its option and not by its
  // position.
  const std::vector<std::string_view> both{"--tls-key", key, "--tls-cert", certificate};
  const auto parsed = parse_options(both);
  ASSERT_TRUE(std::holds_alternative<ServerConfig>(parsed));
  const auto& tls = std::get<ServerConfig>(parsed).tls;
  ASSERT_TRUE(tls.has_value());
  EXPECT_EQ(tls->certificate, certificate);
  EXPECT_EQ(tls->key, key);
}

} // namespace
} // namespace zelvane::server::testing
