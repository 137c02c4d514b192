#pragma once

#include "server/http/awaitable.hpp"
#include "server/storage/storage.hpp"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace zelvane::server {

// Group commit for the requests that change an account. Their changes queue in lanes; a lane's
// thread writes whatever has queued while it wrote the previous batch, all of it in one
// transaction, so that one sync of the log makes a whole batch durable, and a request's thread
// serves other connections while its change waits. A request resumes once the batch that holds
// its change is committed: an answer never tells of a change that a crash could still undo.
//
// The same key always goes to the same lane, so that one player's changes are written in the
// order they were sent, and lanes that run side by side (on a store that writes in parallel)
// seldom wait for each other's rows.
class WriteQueue {
public:
  // Runs on a lane's session inside its batch's transaction. True keeps what it wrote; false
  // undoes that alone (a refusal), and so does an exception, which reaches the request that
  // sent the change. The other changes of the batch stay.
  using Change = std::function<bool(StorageSession&)>;

  WriteQueue(Storage& storage, int lanes);
  WriteQueue(const WriteQueue&) = delete;
  WriteQueue& operator=(const WriteQueue&) = delete;
  WriteQueue(WriteQueue&&) = delete;
  WriteQueue& operator=(WriteQueue&&) = delete;
  ~WriteQueue();

  // Writes `change` in a batch of lane `key` % lanes and resumes on the caller's executor when
  // that batch is committed; throws what the change threw, or what made the batch fail.
  boost::asio::awaitable<void> write(std::size_t key, Change change);

  // Finishes the batches being written and drops the changes still queued, whose requests
  // never resume (the server stops their io_context first). Idempotent.
  void stop();

private:
  using Done = std::function<void(std::exception_ptr)>;
  struct Lane;

  void submit(std::size_t key, Change change, Done done);

  Storage& m_storage;
  std::vector<std::unique_ptr<Lane>> m_lanes;
};

} // namespace zelvane::server
