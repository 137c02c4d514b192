#pragma once

#include "catalogue/parts/experience_bar.hpp"
#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane {

class admanager;
class Element;

// The online main page: money, level and experience, the pack tiles of the cached pack list,
// the daily packs and, once per installation for the accounts a server update moved, the panel
// of the special packs it granted. Its start shows what is stored, then refreshes it from the
// backend (getdata) and counts the money up to the backend's amount.
class InitializeMainPage final : public Controller {
public:
  static void describe(ControllerTable<InitializeMainPage>& table);

  void start() override;

  void InitDailies();
  void StartNumberAnimation(int startNumber, int endNumber, float duration, std::string extra);
  // The player-state refresh from the cloud family (the one the page starts) and from the web
  // family (kept with the same answer, started by no step).
  Task<> FS_GetData();
  Task<> GetData();

  // The tiles' templates, their parent and the list container fitted to them.
  std::string unlockedTemplate;
  std::string lockedTemplate;
  Element* contentTransform = nullptr;
  Element* flexing = nullptr;

  // MONEY as read at start and after the refresh; its whole part at start is where the
  // count-up starts.
  float money = 0.0F;
  int moneybefore = 0;

private:
  enum class Family { cloud, web };
  Task<> refresh(Family family);
  void LoadPacks();
  void build_tiles();

  // The level the tiles were built for.
  int m_tiles_level = 0;
  Element* m_textComponent = nullptr;
  admanager* m_AdsManager = nullptr;
};

// The experience bar of the online main page, filled by LoadXPbar.
extern const catalogue::ExperienceBarVariant k_InitializeMainPage_bar;

} // namespace zelvane
