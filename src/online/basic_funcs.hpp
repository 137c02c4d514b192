#pragma once

#include "online/opening_response.hpp"
#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane {
class Element;
namespace backend {
struct Answer;
}
} // namespace zelvane

namespace zelvane::online {

struct Failure;

// The online pack purchase, one per control that buys a pack: the tiles of the main page and
// the specials page (next to their `booster_number` label), the flame menu's confirm control,
// and the booster screen's open-again controls. It keeps double taps out, asks the backend to
// open the pack, stores what the backend drew for the reveal and loads `oldbooster`. It also
// buys upgrade stars and shows every refusal in the screen's message box.
class BasicFuncs final : public Controller {
public:
  static void describe(ControllerTable<BasicFuncs>& table);

  void start() override;

  // "001" to "007" a regular pack, "90x" a special pack, "999" the daily pack; the tile's own
  // label wins over `coll`, and an empty id opens the COLL stored before.
  void OpenBoosterScene(const std::string& coll);
  void OpenFlameMenu();
  void CloseFlameMenu();
  void OpenBoosterInFlame();
  void ReOpenBoosterBySpecial();
  void ShowRewardedADS(int forwhat);
  void TestTheAlert(const std::string& message);
  // 1 to 7: one more star for collection "00" + coll.
  void UpgradeBooster(int coll);
  // The answer of the local game's upgrade controls.
  void ServerOnly(int coll);

  // The tasks the operations start; the web forms keep their contract, nothing starts them.
  Task<> Cooldown();
  Task<> LoadSpinIfTooLong();
  Task<> FS_OpenPack();
  Task<> GetData();
  Task<> FS_GetDataForSpecial();
  Task<> GetDataForSpecial();
  Task<> FS_GetDataForDaily();
  Task<> GetDataForDaily();
  Task<> SendUpRequest(int coll);

  // Set in the screen.
  Element* buttonsound = nullptr;
  Element* errorsound = nullptr;

  bool CanSpin = true;
  bool CanPerform = true;
  bool alreadyinorder = false;
  std::string flamemode = "false";
  std::string nextcoll;

private:
  // The text of the `booster_number` label beside this control, when there is one.
  std::optional<std::string> tile_label() const;
  void play_canvas(std::string_view state) const;
  void present(const Failure& failure);
  // Stores a readable answer and loads the booster screen; an unreadable one brings the player
  // back with a message and leaves the pack before as it was.
  void handle_opening(const backend::Answer& answer, OpeningResponse::Wave wave);
  std::optional<OpeningResponse> read_opening(const backend::Answer& answer,
                                              OpeningResponse::Wave wave);
  void start_spin_and_cooldown();
  Task<> open_daily(std::string address, const Failure& refusal, std::string_view refusal_word);
  std::string token() const;
};

} // namespace zelvane::online
