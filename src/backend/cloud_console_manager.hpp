#pragma once

#include "platform/cloud/cloud_client.hpp"
#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <optional>
#include <string>

namespace zelvane {
class Element;
}

namespace zelvane::backend {

// The backend test console: four controls send the cloud backend's `center` calls with the
// texts of the name and password fields, and `Results` shows what came back. It changes
// nothing of the player's state but `FS:tokenId`, and never shows or logs a token.
class CloudConsoleManager final : public Controller {
public:
  static void describe(ControllerTable<CloudConsoleManager>& table);

  void start() override;

  void CreateUserButton();
  void LoginUserButton();
  void GetUserInfoButton();
  void PostOpenPack();
  Task<> FS_SignUp(std::string username, std::string password);
  Task<> FS_Login(std::string username, std::string password);
  Task<> FS_GetData();
  Task<> FS_OpenPack(std::string collection, int flame);

  // Set on the screen.
  Element* Results = nullptr;
  // Obtained once the cloud client is ready; the requests do not go through it.
  std::optional<CloudDatabase> db;

private:
  Task<> check_cloud_client();
  void show(std::string text) const;
  std::string token() const;
  void keep_token(const std::string& token) const;
};

// How the console shows a token: a fixed row of stars, which tells nothing of it, not even its
// length.
std::string masked_token(const std::string& token);

} // namespace zelvane::backend
