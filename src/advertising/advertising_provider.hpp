#pragma once

namespace zelvane {

class AdvertisingService;

// The advertising service of the process, as a platform's advertising library is one per
// process: our placeholder (placeholder_advertising.hpp) unless another one is installed.
AdvertisingService& advertising_service();

// Puts `service` in place of the process's advertising service for its own lifetime, then
// brings the previous one back. Tests install a fresh placeholder or a scripted service.
class InstalledAdvertising {
public:
  explicit InstalledAdvertising(AdvertisingService& service);
  InstalledAdvertising(const InstalledAdvertising&) = delete;
  InstalledAdvertising& operator=(const InstalledAdvertising&) = delete;
  InstalledAdvertising(InstalledAdvertising&&) = delete;
  InstalledAdvertising& operator=(InstalledAdvertising&&) = delete;
  ~InstalledAdvertising();

private:
  AdvertisingService* m_previous;
};

} // namespace zelvane
