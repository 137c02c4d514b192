#include "advertising/advertising_provider.hpp"

#include "advertising/placeholder_advertising.hpp"

namespace zelvane {

namespace {

// Main thread only, like every use of the service.
AdvertisingService*& installed() {
  // The one replaceable service of the process, as the platform's would be.
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
  static AdvertisingService* service = nullptr;
  return service;
}

} // namespace

AdvertisingService& advertising_service() {
  if (auto* service = installed()) {
    return *service;
  }
  static PlaceholderAdvertising placeholder;
  return placeholder;
}

InstalledAdvertising::InstalledAdvertising(AdvertisingService& service) : m_previous(installed()) {
  installed() = &service;
}

InstalledAdvertising::~InstalledAdvertising() { installed() = m_previous; }

} // namespace zelvane
