#pragma once

#include "platform/core/installed_service.hpp"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zelvane {

// What the readiness check found: whether the cloud client can run here, and why not.
struct CloudReadiness {
  bool available = false;
  std::string failure;
};

// The cloud platform's database client: where its functions are.
class CloudDatabase {
public:
  explicit CloudDatabase(std::string base_address) : m_base_address(std::move(base_address)) {}
  const std::string& base_address() const { return m_base_address; }

private:
  std::string m_base_address;
};

// The cloud platform's client library. Its readiness check answers once, on a thread of its
// own and never the caller's; whoever waits for it goes back to the main thread itself.
class CloudClient {
public:
  CloudClient() = default;
  CloudClient(const CloudClient&) = delete;
  CloudClient& operator=(const CloudClient&) = delete;
  CloudClient(CloudClient&&) = delete;
  CloudClient& operator=(CloudClient&&) = delete;
  virtual ~CloudClient() = default;

  virtual void check_readiness(std::function<void(CloudReadiness)> answer) = 0;
  virtual CloudDatabase default_database() = 0;
};

// Our own client: it can run wherever a cloud backend address (http or https) is set. The
// check runs on a thread of its own, joined when the client goes.
class BackendCloudClient final : public CloudClient {
public:
  explicit BackendCloudClient(std::string base_address) : m_base_address(std::move(base_address)) {}
  BackendCloudClient(const BackendCloudClient&) = delete;
  BackendCloudClient& operator=(const BackendCloudClient&) = delete;
  BackendCloudClient(BackendCloudClient&&) = delete;
  BackendCloudClient& operator=(BackendCloudClient&&) = delete;
  ~BackendCloudClient() override;

  void check_readiness(std::function<void(CloudReadiness)> answer) override;
  CloudDatabase default_database() override { return CloudDatabase(m_base_address); }

private:
  std::string m_base_address;
  std::vector<std::thread> m_checks;
};

// The cloud client of the process: the one installed (InstalledService<CloudClient>), else
// one without an address, whose check always fails.
CloudClient& cloud_client();

} // namespace zelvane
