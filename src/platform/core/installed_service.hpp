#pragma once

namespace zelvane {

// A service of which a process has one, as a platform library is one per process: whoever
// composes the program (or a test) installs it for the lifetime of this object, and the
// previous one comes back after. Main thread only.
template <class Service> class InstalledService {
public:
  explicit InstalledService(Service& service) : m_previous(slot()) { slot() = &service; }
  InstalledService(const InstalledService&) = delete;
  InstalledService& operator=(const InstalledService&) = delete;
  InstalledService(InstalledService&&) = delete;
  InstalledService& operator=(InstalledService&&) = delete;
  ~InstalledService() { slot() = m_previous; }

  // The service installed now, or null.
  static Service* current() { return slot(); }

private:
  static Service*& slot() {
    // The one replaceable service of its kind in the process.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static Service* service = nullptr;
    return service;
  }

  Service* m_previous;
};

} // namespace zelvane
