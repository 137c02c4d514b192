#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace zelvane::server::postgres {

class PostgresError : public std::runtime_error {
public:
  explicit PostgresError(const std::string& message, std::string sqlstate = {})
      : std::runtime_error(message), m_sqlstate(std::move(sqlstate)) {}

  // The five-character SQLSTATE code of a failed statement ("23505"), or "" for a failure of
  // the connection itself.
  const std::string& sqlstate() const { return m_sqlstate; }

private:
  std::string m_sqlstate;
};

// The values bound to one statement: numbers and words travel as text, bytes in binary.
class Values {
public:
  Values& add(std::int64_t value);
  // NULL for nullopt.
  Values& add(std::optional<std::int64_t> value);
  Values& add(std::string_view value);
  Values& add(std::span<const unsigned char> value);

private:
  friend class Connection;
  std::vector<std::string> m_values;
  std::vector<int> m_formats;
  std::vector<bool> m_nulls;
};

// The rows a statement answered, every value in PostgreSQL's text form.
class Result {
public:
  explicit Result(pg_result* result) : m_result(result) {}
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  Result(Result&& other) noexcept;
  Result& operator=(Result&&) = delete;
  ~Result();

  int rows() const;
  std::string text(int row, int column) const;
  std::int64_t integer(int row, int column) const;
  bool boolean(int row, int column) const;
  bool is_null(int row, int column) const;
  // The command tag, as "INSERT 0 1" or "ROLLBACK".
  std::string command() const;

private:
  pg_result* m_result;
};

// One connection to the database, used by one thread at a time. Its statements are prepared
// once, under a name, and then run with their values bound.
class Connection {
public:
  // `address` is a libpq connection URI or keyword string. It is never written to the log or
  // into an error: it may hold a password.
  explicit Connection(const std::string& address);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&&) = delete;
  Connection& operator=(Connection&&) = delete;
  ~Connection();

  // Statements that take no values: transaction control and the schema.
  Result execute(std::string_view sql);
  // A statement that runs once, with its values bound (as prepared ones are).
  Result execute(std::string_view sql, const Values& values);

  void prepare(const std::string& name, std::string_view sql);
  Result run(const std::string& name, const Values& values);

  // Statements whose answers nobody waits for: they are sent at once and answered together
  // with the next statement that is waited for (execute, run), one round trip for all of
  // them. That statement throws the first failure among them; after a failure the ones that
  // follow it, the waited one included, do not run.
  void defer(std::string_view sql);
  void defer(const std::string& name, const Values& values);
  // Waits for the deferred statements and drops their failures, for a caller about to undo
  // what they did. Throws only when the connection fails.
  void settle_deferred();

  // Still connected, and outside any transaction: fit to serve the next request.
  bool idle() const;

  // How many statements have failed on this connection so far, whether their failure was
  // thrown or dropped: a transaction compares it to tell that none of its own failed.
  std::uint64_t failures() const { return m_failures; }

private:
  Result checked(pg_result* result) const;
  void send_prepared(const std::string& name, const Values& values);
  void send_statement(std::string_view sql, const Values& values);
  void enter_pipeline();
  // Ends the pipeline of the deferred statements and the one just sent after them: the
  // waited statement's answer, or the first failure.
  struct PipelineEnd {
    std::optional<Result> last;
    std::exception_ptr failure;
  };
  PipelineEnd end_pipeline(int statements);
  Result waited_answer();

  pg_conn* m_connection = nullptr;
  int m_deferred = 0;
  // Counted where a failure is seen, which a const check does too.
  mutable std::uint64_t m_failures = 0;
};

} // namespace zelvane::server::postgres
