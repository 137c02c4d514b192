/*
 * Judges cloud readiness from the form of the address alone, without contacting it.
 */
#include "platform/cloud/cloud_client.hpp"

namespace zelvane {

namespace {

CloudReadiness readiness_of(const std::string& address) {
  if (address.empty()) {
    return {false, "no cloud backend is set"};
  }
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    return {false, "the cloud backend address is neither http nor https"};
  }
  return {true, ""};
}

} // namespace

BackendCloudClient::~BackendCloudClient() {
  // Destroying a std::thread that is still joinable would terminate the program, so this waits for
  // each answer callback to return.
  for (auto& check : m_checks) {
    check.join();
  }
}

void BackendCloudClient::check_readiness(std::function<void(CloudReadiness)> answer) {
  // The thread gets its own copy of the address and so reads no member of the client.
  m_checks.emplace_back(
      [address = m_base_address, answer = std::move(answer)] { answer(readiness_of(address)); });
}

CloudClient& cloud_client() {
  if (auto* client = InstalledService<CloudClient>::current()) {
    return *client;
  }
  static BackendCloudClient nowhere{""};
  return nowhere;
}

} // namespace zelvane
