/*
 * Checks which backend addresses count as usable, on which thread the readiness callback runs, and
 * how a client is installed for the whole process. A small helper turns the callback into a
 * blocking call that also records the answering thread.
 */
#include "platform/cloud/cloud_client.hpp"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace zelvane {
namespace {

struct Checked {
  CloudReadiness readiness;
  std::thread::id thread;
};

// Waits on the future until the callback has run, which keeps the promise captured by reference
// alive for it. A client that did not call back would hang the test here.
Checked check(CloudClient& client) {
  std::promise<Checked> answered;
  client.check_readiness([&answered](CloudReadiness readiness) {
    answered.set_value({std::move(readiness), std::this_thread::get_id()});
  });
  return answered.get_future().get();
}

TEST(BackendCloudClient, AnswersOnAThreadOfItsOwn) {
  struct Case {
    std::string address;
    bool available;
    std::string failure;
  };
  const std::vector<Case> cases{
      {"http://127.0.0.1:8080/", true, ""},
      {"https://zelvane.example/", true, ""},
      {"", false, "no cloud backend is set"},
      {"ftp://zelvane.example/", false, "the cloud backend address is neither http nor https"},
  };
  for (const auto& entry : cases) {
    BackendCloudClient client(entry.address);
    const auto checked = check(client);
    EXPECT_EQ(checked.readiness.available, entry.available) << entry.address;
    EXPECT_EQ(checked.readiness.failure, entry.failure) << entry.address;
    EXPECT_NE(checked.thread, std::this_thread::get_id()) << entry.address;
    EXPECT_EQ(client.default_database().base_address(), entry.address);
  }
}

TEST(CloudClient, TheProcessUsesTheInstalledClient) {
  // With nothing installed, the process-wide client reports itself unavailable.
  EXPECT_FALSE(check(cloud_client()).readiness.available);
  BackendCloudClient installed("http://backend.test/");
  {
    // Installation lasts as long as this object; leaving the block takes the client out again, as
    // the last check shows.
    const InstalledService<CloudClient> in_place(installed);
    EXPECT_EQ(&cloud_client(), &installed);
    EXPECT_TRUE(check(cloud_client()).readiness.available);
  }
  EXPECT_NE(&cloud_client(), &installed);
}

} // namespace
} // namespace zelvane
