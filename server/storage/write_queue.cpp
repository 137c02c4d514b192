#include "server/storage/write_queue.hpp"

#include <boost/asio/async_result.hpp>
#include <boost/asio/execution/outstanding_work.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/prefer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace zelvane::server {

namespace asio = boost::asio;

namespace {

// A bound on one transaction, so that a burst does not hold the write lock (and the answers of
// its first changes) for as long as the burst lasts.
constexpr std::size_t k_most_per_batch = 512;

struct Job {
  WriteQueue::Change change;
  std::optional<std::int64_t> account;
  std::function<void(std::exception_ptr)> done;
};

// Runs one change between a savepoint and its release, or undoes it to the savepoint. The
// release belongs to the change: a store may answer the change's writes only there, so their
// failure undoes the change alone. An undo that fails leaves the transaction unusable: that
// escapes and fails the batch.
std::exception_ptr apply_change(StorageSession& session, const WriteQueue::Change& change) {
  session.savepoint();
  std::exception_ptr failure;
  try {
    if (change(session)) {
      session.release_savepoint();
      return nullptr;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  session.rollback_to_savepoint();
  return failure;
}

// A change whose batch has been committed, or has failed, waiting for the sync.
struct Finished {
  std::function<void(std::exception_ptr)> done;
  std::exception_ptr failure;
};

// Runs each change of the batch in the transaction, then commits it.
void apply_and_commit(StorageSession& session, WriteTransaction& transaction,
                      std::vector<Job>& batch, std::vector<Finished>& finished) {
  for (std::size_t i = 0; i < batch.size(); ++i) {
    finished[i].failure = apply_change(session, batch[i].change);
  }
  transaction.commit();
}

// Writes the batch in an unchecked transaction, where the store has them: true when it landed.
// When anything of it failed, nothing of it stands, and the batch is written again with each
// change checked, so that a failure stays with the change that met it.
bool write_unchecked(StorageSession& session, std::vector<Job>& batch,
                     std::vector<Finished>& finished) {
  std::vector<std::int64_t> accounts;
  for (const Job& job : batch) {
    if (job.account) {
      accounts.push_back(*job.account);
    }
  }
  try {
    if (!session.begin_unchecked_write(accounts)) {
      return false;
    }
    WriteTransaction transaction(session, WriteTransaction::Begun{});
    apply_and_commit(session, transaction, batch, finished);
    return true;
  } catch (...) {
    for (Finished& change : finished) {
      change.failure = nullptr;
    }
    return false;
  }
}

std::vector<Finished> write_batch(Storage& storage, std::vector<Job>& batch,
                                  const std::function<void(std::exception_ptr)>& note) {
  std::vector<Finished> finished;
  finished.reserve(batch.size());
  for (Job& job : batch) {
    finished.push_back({std::move(job.done), nullptr});
  }
  try {
    const auto session = storage.unsynced_session();
    if (write_unchecked(*session, batch, finished)) {
      return finished;
    }
    WriteTransaction transaction(*session);
    apply_and_commit(*session, transaction, batch, finished);
  } catch (...) {
    // Nothing of the batch landed, so no change of it may be answered as written; a refusal
    // may have been decided on what an earlier change of the batch wrote, so it fails too.
    for (Finished& change : finished) {
      change.failure = std::current_exception();
    }
    note(std::current_exception());
  }
  return finished;
}

} // namespace

// Syncs the store once for every batch committed since its last sync, then lets their
// requests go on. The lanes write the next batches meanwhile, so that the wait for the disk
// and the writing overlap instead of taking turns.
struct WriteQueue::Syncer {
  std::mutex mutex;
  std::condition_variable finished;
  std::vector<Finished> waiting;
  bool stopping = false;
  std::thread thread;

  void add(std::vector<Finished> batch) {
    {
      const std::scoped_lock lock(mutex);
      waiting.insert(waiting.end(), std::make_move_iterator(batch.begin()),
                     std::make_move_iterator(batch.end()));
    }
    finished.notify_one();
  }

  void run(Storage& storage, WriteQueue& queue) {
    std::vector<Finished> batch;
    for (;;) {
      {
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (waiting.empty()) {
          return;
        }
        batch.swap(waiting);
      }
      deliver(storage, queue, batch);
      batch.clear();
    }
  }

  static void deliver(Storage& storage, WriteQueue& queue, std::vector<Finished>& batch) {
    const bool any_written = std::any_of(batch.begin(), batch.end(),
                                         [](const Finished& change) { return !change.failure; });
    if (any_written) {
      try {
        storage.sync_commits();
        queue.note(nullptr);
      } catch (...) {
        // Committed but maybe not on the disk: not answered as written.
        const auto failure = std::current_exception();
        queue.note(failure);
        for (Finished& change : batch) {
          change.failure = change.failure ? change.failure : failure;
        }
      }
    }
    for (Finished& change : batch) {
      change.done(change.failure);
    }
  }
};

struct WriteQueue::Lane {
  std::mutex mutex;
  std::condition_variable queued;
  std::vector<Job> jobs;
  bool stopping = false;
  std::thread thread;

  void run(Storage& storage, Syncer& syncer, WriteQueue& queue) {
    std::vector<Job> batch;
    for (;;) {
      {
        std::unique_lock lock(mutex);
        queued.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) {
          return;
        }
        if (jobs.size() <= k_most_per_batch) {
          batch.swap(jobs);
        } else {
          const auto end = jobs.begin() + static_cast<std::ptrdiff_t>(k_most_per_batch);
          batch.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(end));
          jobs.erase(jobs.begin(), end);
        }
      }
      syncer.add(write_batch(storage, batch,
                             [&queue](const std::exception_ptr& failure) { queue.note(failure); }));
      batch.clear();
    }
  }
};

WriteQueue::WriteQueue(Storage& storage, int lanes)
    : m_storage(storage), m_syncer(std::make_unique<Syncer>()) {
  const int count = std::max(lanes, 1);
  for (int i = 0; i < count; ++i) {
    m_lanes.push_back(std::make_unique<Lane>());
  }
  m_syncer->thread = std::thread([this] { m_syncer->run(m_storage, *this); });
  for (auto& lane : m_lanes) {
    lane->thread = std::thread([this, &lane = *lane] { lane.run(m_storage, *m_syncer, *this); });
  }
}

WriteQueue::~WriteQueue() { stop(); }

void WriteQueue::stop() {
  for (auto& lane : m_lanes) {
    {
      const std::scoped_lock lock(lane->mutex);
      lane->stopping = true;
    }
    lane->queued.notify_one();
  }
  for (auto& lane : m_lanes) {
    if (lane->thread.joinable()) {
      lane->thread.join();
    }
    lane->jobs.clear();
  }
  // What the lanes committed is synced and handed back before the syncer ends.
  {
    const std::scoped_lock lock(m_syncer->mutex);
    m_syncer->stopping = true;
  }
  m_syncer->finished.notify_one();
  if (m_syncer->thread.joinable()) {
    m_syncer->thread.join();
  }
}

void WriteQueue::note(std::exception_ptr failure) {
  const std::scoped_lock lock(m_failure_mutex);
  if (failure) {
    m_last_failure = Failure{std::move(failure), std::chrono::steady_clock::now()};
  } else {
    m_last_failure.reset();
  }
}

std::optional<WriteQueue::Failure> WriteQueue::last_failure() const {
  const std::scoped_lock lock(m_failure_mutex);
  return m_last_failure;
}

void WriteQueue::submit(std::size_t key, Change change, std::optional<std::int64_t> account,
                        Done done) {
  Lane& lane = *m_lanes[key % m_lanes.size()];
  {
    const std::scoped_lock lock(lane.mutex);
    if (!lane.stopping) {
      lane.jobs.push_back({std::move(change), account, std::move(done)});
      lane.queued.notify_one();
      return;
    }
  }
  done(std::make_exception_ptr(std::runtime_error("the server is stopping")));
}

asio::awaitable<void> WriteQueue::write(std::size_t key, Change change,
                                        std::optional<std::int64_t> account) {
  // The completion goes back to the request's own executor, which is kept busy meanwhile so
  // that it does not run out of work while the change waits in a lane.
  auto initiate = [this, key, account](auto handler, Change&& queued) {
    auto executor = asio::prefer(asio::get_associated_executor(handler),
                                 asio::execution::outstanding_work_t::tracked);
    auto waiting = std::make_shared<decltype(handler)>(std::move(handler));
    submit(key, std::move(queued), account, [waiting, executor](std::exception_ptr failure) {
      asio::post(executor, [waiting, failure] { std::move (*waiting)(failure); });
    });
  };
  co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(std::exception_ptr)>(
      initiate, asio::use_awaitable, std::move(change));
}

} // namespace zelvane::server
