#pragma once

#include "backend/backend_pack_pictures.hpp"
#include "catalogue/parts/pack_image_cache.hpp"
#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <optional>
#include <string>

namespace zelvane {
class Element;
}

namespace zelvane::backend {

// The start screen `welcome`: first-run defaults, and with a stored token the pack list and
// its pictures before the main page; without one the screen stays for the account controls.
class InitWelcome final : public Controller {
public:
  static void describe(ControllerTable<InitWelcome>& table);

  void wake() override;
  void start() override;

  Task<> OnStart();
  Task<> LoadingEffect() const;
  Task<> LoadPacks();
  Task<> LoadPack(std::string id, std::string url);
  Task<> UpdateImageFromUrl(std::string id, std::string url);
  Task<> GetData();
  // The schedule lookup; no step of the boot starts it, the automation can.
  Task<> LoadTimetable();
  // Bound to the community control.
  void OpenDiscord();

  Element* loadingPanel = nullptr;
  Element* loadingText = nullptr;
  std::string baseText = "Zelvane is loading";
  Element* d1 = nullptr;
  Element* d2 = nullptr;
  Element* d3 = nullptr;

private:
  bool token_stored() const;
  bool on_welcome() const;

  std::optional<catalogue::PackImageCache> m_cache;
  std::optional<BackendPackPictures> m_pictures;
};

} // namespace zelvane::backend
