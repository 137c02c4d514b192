/*
 * Checks how a store keeps accounts: creating, finding, saving, registering a guest and deleting.
 * The tests are parameterised, so the same expectations hold for each store the fixture is run
 * with. Most write through one call and read back through another, comparing whole accounts with
 * fields_of() so that a field left out or changed by mistake shows up. Where one account is
 * changed, a second one often stands by to show that it was not touched.
 */
#include "store_test.hpp"

#include "server/rules/money.hpp"

namespace zelvane::server::testing {
namespace {

// Progress where every field differs from the starting one and from the others.
Account played(std::string name, bool guest) {
  // The id stays as starting_account() left it; a caller that needs a real one sets it from the
  // store.
  Account account = starting_account(std::move(name), guest);
  account.money = 1'999'999'999;
  account.level = 41;
  account.experience = 17;
  account.stars = {1, 2, 3, 4, 5, 6, 0};
  account.specials_opened = {8, 4, 2, 1, 0};
  account.daily_day = "2024-03-10";
  account.daily_opened = 2;
  account.last_earnings = 345;
  account.double_available = true;
  return account;
}

TEST_P(Store, ACreatedAccountReadsBackEveryField) {
  for (const bool guest : {false, true}) {
    Account made = played(guest ? "Guest123456789" : "alice", guest);
    const auto id = storage().session()->create_account(made, "argon-hash");
    ASSERT_TRUE(id.has_value());
    // The store chooses the id, so it is copied over before the whole accounts are compared.
    made.id = *id;
    EXPECT_EQ(fields_of(account(*id)), fields_of(made));

    const auto credentials = storage().session()->credentials_by_name(made.name);
    ASSERT_TRUE(credentials.has_value());
    EXPECT_EQ(credentials->id, *id);
    EXPECT_EQ(credentials->password_hash, "argon-hash");
    EXPECT_EQ(credentials->guest, guest);
  }
}

TEST_P(Store, ANameIsOneAccountWhateverItsCase) {
  const auto bob = create("Bob");
  const auto session = storage().session();
  // A name that differs only in case is taken, and creating it gives no id.
  EXPECT_FALSE(session->create_account(starting_account("bOB", false), "other").has_value());
  EXPECT_TRUE(session->name_taken("BOB"));
  // A longer name that starts with a taken one is still free.
  EXPECT_FALSE(session->name_taken("Bobby"));
  EXPECT_EQ(session->credentials_by_name("bob")->id, bob);
  // Lookups ignore case, but the name reads back as it was first written.
  EXPECT_EQ(account(bob).name, "Bob");
}

TEST_P(Store, NothingIsFoundForUnknownIdsNamesAndTokens) {
  const auto id = create("alice");
  const auto session = storage().session();
  EXPECT_FALSE(session->account_by_id(id + 1).has_value());
  EXPECT_FALSE(session->credentials_by_name("nobody").has_value());
  EXPECT_FALSE(session->name_taken("nobody"));
  EXPECT_FALSE(session->account_by_token(token_of(7)).has_value());
}

TEST_P(Store, SavingProgressWritesAllButTheIdNameAndGuestFlag) {
  const auto alice = create("alice");
  const auto ben = create("ben");
  const Account ben_before = account(ben);

  // The name and guest flag differ from the stored ones on purpose: if save_progress() wrote them,
  // the comparison below would fail.
  Account saved = played("renamed", true);
  saved.id = alice;
  storage().session()->save_progress(saved);

  Account expected = saved;
  expected.name = "alice";
  expected.guest = false;
  EXPECT_EQ(fields_of(account(alice)), fields_of(expected));
  // An update that missed its condition on the id would change ben as well.
  EXPECT_EQ(fields_of(account(ben)), fields_of(ben_before));
  EXPECT_FALSE(storage().session()->name_taken("renamed"));
}

TEST_P(Store, ARegisteredGuestKeepsItsProgressUnderItsNewName) {
  const auto id = storage().session()->create_account(played("Guest000000001", true), "");
  ASSERT_TRUE(id.has_value());
  const Account before = account(*id);

  storage().session()->register_guest(*id, "Carol", "carol-hash");

  // Registering replaces the name, the password hash and the guest flag; all progress must stay as
  // it was.
  Account expected = before;
  expected.name = "Carol";
  expected.guest = false;
  EXPECT_EQ(fields_of(account(*id)), fields_of(expected));
  const auto session = storage().session();
  // The guest name is free again, as the account was renamed and not copied.
  EXPECT_FALSE(session->name_taken("Guest000000001"));
  const auto credentials = session->credentials_by_name("carol");
  ASSERT_TRUE(credentials.has_value());
  EXPECT_EQ(credentials->id, *id);
  EXPECT_EQ(credentials->password_hash, "carol-hash");
  EXPECT_FALSE(credentials->guest);
}

TEST_P(Store, DeletingAnAccountTakesItsTokensAndCardsAndFreesItsName) {
  const auto alice = create("alice");
  const auto ben = create("ben");
  const std::vector<CardKey> cards{{"001", 9995}, {"901", 3}};
  {
    // Both accounts get a token and the same cards, so that a deletion reaching too far would show
    // on ben.
    const auto session = storage().session();
    session->add_token(alice, token_of(1));
    session->add_token(ben, token_of(2));
    session->add_cards(alice, cards);
    session->add_cards(ben, cards);
    session->delete_account(alice);
  }
  const auto session = storage().session();
  EXPECT_FALSE(session->account_by_id(alice).has_value());
  EXPECT_FALSE(session->account_by_token(token_of(1)).has_value());
  EXPECT_FALSE(session->name_taken("alice"));

  const auto again = session->create_account(starting_account("alice", false), "new");
  ASSERT_TRUE(again.has_value());
  // The id must not be used again: anything still stored under the old one would otherwise belong
  // to the new account.
  EXPECT_NE(*again, alice);
  // Looked up under both ids, as cards left behind could show under either.
  EXPECT_TRUE(session->cards(*again, "001").empty());
  EXPECT_TRUE(session->cards(alice, "001").empty());

  EXPECT_EQ(session->account_by_token(token_of(2))->id, ben);
  EXPECT_EQ(session->cards(ben, "001").size(), 1U);
}

} // namespace
} // namespace zelvane::server::testing
