#pragma once

#include "server/http/awaitable.hpp"
#include "server/storage/storage.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zelvane::server {

// Group commit for the requests that change an account. Their changes queue in lanes; a lane's
// thread writes whatever has queued while it wrote the previous batch, all of it in one
// transaction, and a request's thread serves other connections while its change waits. A
// syncer thread then makes the committed batches durable with one sync of the store
// (Storage::sync_commits) while the lanes write the next ones. A request resumes only after
// that sync: an answer never tells of a change that a power cut could still undo.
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
  // `account` names the account the change will likely read by id first, for a store that
  // reads a batch's accounts together (see StorageSession::begin_unchecked_write).
  boost::asio::awaitable<void> write(std::size_t key, Change change,
                                     std::optional<std::int64_t> account = std::nullopt);

  // How the last batch ended that did not end well, if no batch has been synced since: the
  // failure that kept it off the disk, and when.
  struct Failure {
    std::exception_ptr failure;
    std::chrono::steady_clock::time_point at;
  };
  std::optional<Failure> last_failure() const;

  // Finishes the batches being written and drops the changes still queued, whose requests
  // never resume (the server stops their io_context first). Idempotent.
  void stop();

private:
  using Done = std::function<void(std::exception_ptr)>;
  struct Lane;
  struct Syncer;

  void submit(std::size_t key, Change change, std::optional<std::int64_t> account, Done done);
  // What a batch ended with on the way to the disk: a failure, or nullptr once synced.
  void note(std::exception_ptr failure);

  Storage& m_storage;
  std::unique_ptr<Syncer> m_syncer;
  // Declared before the lanes, which write to it.
  mutable std::mutex m_failure_mutex;
  std::optional<Failure> m_last_failure;
  std::vector<std::unique_ptr<Lane>> m_lanes;
};

} // namespace zelvane::server
