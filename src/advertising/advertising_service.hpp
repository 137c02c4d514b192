#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zelvane {

class Engine;

// The outcome of a shown rewarded unit: watched to its end, closed early, or neither.
enum class AdCompletion { completed, skipped, unknown };
enum class AdInitError { internal_error, invalid_argument };
enum class AdLoadError { not_initialized, invalid_argument, internal_error };
enum class AdShowError { not_initialized, not_ready, already_showing, internal_error };

std::string_view ad_completion_name(AdCompletion completion);
std::string_view ad_error_name(AdInitError error);
std::string_view ad_error_name(AdLoadError error);
std::string_view ad_error_name(AdShowError error);

class AdInitListener {
public:
  AdInitListener() = default;
  AdInitListener(const AdInitListener&) = default;
  AdInitListener& operator=(const AdInitListener&) = default;
  AdInitListener(AdInitListener&&) = default;
  AdInitListener& operator=(AdInitListener&&) = default;
  virtual ~AdInitListener() = default;

  virtual void on_initialization_completed() = 0;
  virtual void on_initialization_failed(AdInitError error, const std::string& message) = 0;
};

class AdLoadListener {
public:
  AdLoadListener() = default;
  AdLoadListener(const AdLoadListener&) = default;
  AdLoadListener& operator=(const AdLoadListener&) = default;
  AdLoadListener(AdLoadListener&&) = default;
  AdLoadListener& operator=(AdLoadListener&&) = default;
  virtual ~AdLoadListener() = default;

  virtual void on_load_completed(const std::string& unit) = 0;
  virtual void on_load_failed(const std::string& unit, AdLoadError error,
                              const std::string& message) = 0;
};

class AdShowListener {
public:
  AdShowListener() = default;
  AdShowListener(const AdShowListener&) = default;
  AdShowListener& operator=(const AdShowListener&) = default;
  AdShowListener(AdShowListener&&) = default;
  AdShowListener& operator=(AdShowListener&&) = default;
  virtual ~AdShowListener() = default;

  virtual void on_show_failed(const std::string& unit, AdShowError error,
                              const std::string& message) = 0;
  virtual void on_show_started(const std::string& unit) = 0;
  virtual void on_show_clicked(const std::string& unit) = 0;
  virtual void on_show_completed(const std::string& unit, AdCompletion completion) = 0;
};

// The platform's advertising service with rewarded units, one per process (see
// advertising_provider.hpp). Listeners are kept alive by the service until it has reported to
// them; results come on the main thread, during the call or in a later frame. A unit must be
// loaded before each show, and a show uses the load up.
class AdvertisingService {
public:
  AdvertisingService() = default;
  AdvertisingService(const AdvertisingService&) = delete;
  AdvertisingService& operator=(const AdvertisingService&) = delete;
  AdvertisingService(AdvertisingService&&) = delete;
  AdvertisingService& operator=(AdvertisingService&&) = delete;
  virtual ~AdvertisingService() = default;

  virtual void initialise(const std::string& game_id, bool test_mode,
                          std::shared_ptr<AdInitListener> listener) = 0;
  virtual void load(const std::string& unit, std::shared_ptr<AdLoadListener> listener) = 0;
  // `host` is the game the advertisement shows over.
  virtual void show(Engine& host, const std::string& unit,
                    std::shared_ptr<AdShowListener> listener) = 0;
};

} // namespace zelvane
