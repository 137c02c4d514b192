/*
 * Joins the collection id, two bars and the stored token into one `params` value for the cloud
 * address. The token is read at each call, so a changed one is used at once.
 */
#include "menus/cards_request.hpp"

#include "backend/backend_request.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::menus {

std::string cards_address(const Engine& engine, std::string_view collection_id) {
  auto params = std::string(collection_id);
  params += "||";
  params += engine.credentials().get_text(keys::k_token);
  return backend::cloud_address(engine.settings(), "center2gen",
                                backend::Query().add("call", "getcards").add("params", params));
}

} // namespace zelvane::menus
