#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

namespace zelvane {

// The options panel over the main page (and the settings panel over the local menu, which has
// only the switches): it comes and goes over the scrolling menu, switches music, sound effects
// and reduced motion, empties the downloaded card pictures, signs out, deletes the
// account on the backend (signing out whatever it answers), leads to the start screen or the
// connection screen and opens the community link.
class AllContentController final : public Controller {
public:
  static void describe(ControllerTable<AllContentController>& table);

  void start() override;

  void OpenOptionMenu();
  void BackFromOptions();
  void OpenRemovalMenu();
  void BackFromRemovalMenu();
  void TurnSFX();
  void TurnMUSIC();
  void TurnReducedMotion();
  void ClearAllTheCache();
  void ACTION_logout();
  void ACTION_switchserver();
  void ACTION_gotosetup();
  void DeletionLink();
  // Opens the community link of the settings outside the game.
  void OpenDiscord();
  // The account deletion on the cloud family (the one the panel starts) and on the web family
  // (kept with the same answer, started by no step).
  Task<> FS_SetData();
  Task<> SetData();

private:
  enum class Family { cloud, web };
  Task<> delete_account(Family family);
  void RefreshSEtexts();
};

} // namespace zelvane
