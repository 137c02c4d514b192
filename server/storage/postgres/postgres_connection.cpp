/*
 * Runs SQL through libpq and turns its answers into owned results or exceptions. With nothing
 * deferred, a statement is one blocking call. The first deferred statement switches the connection
 * to pipeline mode, where statements are sent without reading answers and `m_deferred` counts
 * those still owed. The next execute() or run() sends its own statement behind them and collects
 * every answer, and settle_deferred() collects them without another statement; both leave pipeline
 * mode. Answers pass through checked(), which counts failures.
 */
#include "server/storage/postgres/postgres_connection.hpp"

#include "server/storage/storage.hpp"

#include <libpq-fe.h>

#include <array>
#include <charconv>
#include <utility>

namespace zelvane::server::postgres {

namespace {

// An address without connect_timeout would wait for an unreachable host for as long as the
// system's TCP stack does.
constexpr const char* k_default_connect_timeout = "10";

constexpr std::string_view k_disk_full = "53100";

// libpq's format codes, used for the bound values and for the answers asked for.
constexpr int k_text_format = 0;
constexpr int k_binary_format = 1;

// libpq ends its messages with a newline, which would break up the exception's text.
std::string trimmed(std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
    message.pop_back();
  }
  return message;
}

// The server's notices ("relation already exists, skipping") are not for our standard error.
void ignore_notice(void* /*context*/, const PGresult* /*notice*/) {}

// Borrowed views of a Values object's strings, which must outlive the libpq call they are passed
// to.
struct BoundValues {
  std::vector<const char*> pointers;
  std::vector<int> lengths;
};

BoundValues bound(const std::vector<std::string>& values, const std::vector<bool>& nulls) {
  BoundValues result;
  result.pointers.reserve(values.size());
  result.lengths.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // A null pointer is what libpq sends as NULL; an empty string keeps a real pointer and stays
    // an empty value. The length counts only for binary values, as text is read up to its
    // terminating zero.
    result.pointers.push_back(nulls[i] ? nullptr : values[i].data());
    result.lengths.push_back(static_cast<int>(values[i].size()));
  }
  return result;
}

} // namespace

Values& Values::add(std::int64_t value) {
  m_values.push_back(std::to_string(value));
  m_formats.push_back(k_text_format);
  m_nulls.push_back(false);
  return *this;
}

Values& Values::add(std::optional<std::int64_t> value) {
  // The 0 is a placeholder that keeps the three vectors the same length; for nullopt the flag
  // makes bound() pass a null pointer instead.
  add(value.value_or(0));
  m_nulls.back() = !value.has_value();
  return *this;
}

Values& Values::add(std::string_view value) {
  m_values.emplace_back(value);
  m_formats.push_back(k_text_format);
  m_nulls.push_back(false);
  return *this;
}

// Binary, because bytes may include a zero, which would end a text value early.
Values& Values::add(std::span<const unsigned char> value) {
  m_values.emplace_back(value.begin(), value.end());
  m_formats.push_back(k_binary_format);
  m_nulls.push_back(false);
  return *this;
}

// The source is left with null, which PQclear accepts, so the rows are freed once.
Result::Result(Result&& other) noexcept : m_result(other.m_result) { other.m_result = nullptr; }

Result::~Result() { PQclear(m_result); }

int Result::rows() const { return PQntuples(m_result); }

std::string Result::text(int row, int column) const {
  return {PQgetvalue(m_result, row, column),
          static_cast<std::size_t>(PQgetlength(m_result, row, column))};
}

std::int64_t Result::integer(int row, int column) const {
  const char* value = PQgetvalue(m_result, row, column);
  const char* end = value + PQgetlength(m_result, row, column);
  std::int64_t number = 0;
  const auto [stop, error] = std::from_chars(value, end, number);
  // The whole value must be digits with an optional minus: "12.5" stops at the point and throws. A
  // NULL reads as empty text and throws too, so nullable columns need is_null() first.
  if (error != std::errc() || stop != end) {
    throw PostgresError("the database answered a value that is not a whole number");
  }
  return number;
}

bool Result::is_null(int row, int column) const { return PQgetisnull(m_result, row, column) != 0; }

// PostgreSQL writes booleans as "t" and "f"; a NULL reads as empty text and so gives false.
bool Result::boolean(int row, int column) const {
  return PQgetvalue(m_result, row, column)[0] == 't';
}

std::string Result::command() const { return PQcmdStatus(m_result); }

Connection::Connection(const std::string& address) {
  const std::array<const char*, 3> keywords{"connect_timeout", "dbname", nullptr};
  const std::array<const char*, 3> values{k_default_connect_timeout, address.c_str(), nullptr};
  // Later settings win: the address's own connect_timeout replaces the default.
  m_connection = PQconnectdbParams(keywords.data(), values.data(), 1);
  if (m_connection == nullptr) {
    throw PostgresError("cannot connect to PostgreSQL: out of memory");
  }
  if (PQstatus(m_connection) != CONNECTION_OK) {
    // Copied before PQfinish frees the connection that holds the message. The destructor does not
    // run when the constructor throws, so the connection is closed here.
    std::string message = trimmed(PQerrorMessage(m_connection));
    PQfinish(m_connection);
    throw PostgresError("cannot connect to PostgreSQL: " + message);
  }
  PQsetNoticeReceiver(m_connection, ignore_notice, nullptr);
}

Connection::~Connection() { PQfinish(m_connection); }

Result Connection::checked(pg_result* result) const {
  // Takes ownership first, so that each throw below also frees the result.
  Result owned(result);
  if (result == nullptr) {
    ++m_failures;
    throw PostgresError("PostgreSQL: " + trimmed(PQerrorMessage(m_connection)));
  }
  const auto status = PQresultStatus(result);
  // A command without rows answers the first status, a query the second, even when it finds no
  // rows.
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    ++m_failures;
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    // Class 53: the database server is out of a resource; disk_full (53100) is waited out.
    if (state != nullptr && std::string_view(state) == k_disk_full) {
      throw StorageUnavailable(StorageUnavailable::Reason::full,
                               "PostgreSQL: " + trimmed(PQresultErrorMessage(result)));
    }
    throw PostgresError("PostgreSQL: " + trimmed(PQresultErrorMessage(result)),
                        state != nullptr ? state : "");
  }
  return owned;
}

Result Connection::execute(std::string_view sql) {
  // PQexec accepts several statements in one string, as a schema step has. In pipeline mode it is
  // not allowed, and the call used instead takes a single statement, so a text of several needs
  // nothing deferred before it.
  if (m_deferred == 0) {
    return checked(PQexec(m_connection, std::string(sql).c_str()));
  }
  send_statement(sql, Values());
  return waited_answer();
}

Result Connection::execute(std::string_view sql, const Values& values) {
  if (m_deferred == 0) {
    const auto bound_values = bound(values.m_values, values.m_nulls);
    return checked(PQexecParams(m_connection, std::string(sql).c_str(),
                                static_cast<int>(values.m_values.size()), nullptr,
                                bound_values.pointers.data(), bound_values.lengths.data(),
                                values.m_formats.data(), k_text_format));
  }
  send_statement(sql, values);
  return waited_answer();
}

// PQprepare is a blocking call that libpq refuses in pipeline mode, so statements are prepared
// while nothing is deferred.
void Connection::prepare(const std::string& name, std::string_view sql) {
  checked(PQprepare(m_connection, name.c_str(), std::string(sql).c_str(), 0, nullptr));
}

Result Connection::run(const std::string& name, const Values& values) {
  if (m_deferred == 0) {
    const auto bound_values = bound(values.m_values, values.m_nulls);
    return checked(PQexecPrepared(m_connection, name.c_str(),
                                  static_cast<int>(values.m_values.size()),
                                  bound_values.pointers.data(), bound_values.lengths.data(),
                                  values.m_formats.data(), k_text_format));
  }
  send_prepared(name, values);
  return waited_answer();
}

void Connection::defer(std::string_view sql) {
  enter_pipeline();
  send_statement(sql, Values());
  // Counted only once the send has succeeded, since end_pipeline() waits for exactly this many
  // answers.
  ++m_deferred;
}

void Connection::defer(const std::string& name, const Values& values) {
  enter_pipeline();
  send_prepared(name, values);
  ++m_deferred;
}

void Connection::settle_deferred() {
  if (m_deferred > 0) {
    // The count is cleared before the wait, so it is 0 even if that throws. The failures dropped
    // here still show in failures().
    end_pipeline(std::exchange(m_deferred, 0));
  }
}

void Connection::enter_pipeline() {
  // Only the first deferred statement switches the mode; later ones join the same pipeline.
  if (m_deferred == 0 && PQenterPipelineMode(m_connection) != 1) {
    throw PostgresError("PostgreSQL: " + trimmed(PQerrorMessage(m_connection)));
  }
}

void Connection::send_prepared(const std::string& name, const Values& values) {
  const auto bound_values = bound(values.m_values, values.m_nulls);
  if (PQsendQueryPrepared(m_connection, name.c_str(), static_cast<int>(values.m_values.size()),
                          bound_values.pointers.data(), bound_values.lengths.data(),
                          values.m_formats.data(), k_text_format) != 1) {
    throw PostgresError("PostgreSQL: " + trimmed(PQerrorMessage(m_connection)));
  }
}

void Connection::send_statement(std::string_view sql, const Values& values) {
  const auto bound_values = bound(values.m_values, values.m_nulls);
  if (PQsendQueryParams(m_connection, std::string(sql).c_str(),
                        static_cast<int>(values.m_values.size()), nullptr,
                        bound_values.pointers.data(), bound_values.lengths.data(),
                        values.m_formats.data(), k_text_format) != 1) {
    throw PostgresError("PostgreSQL: " + trimmed(PQerrorMessage(m_connection)));
  }
}

Result Connection::waited_answer() {
  // One more for the statement just sent: after three deferred ones, four answers are due.
  auto end = end_pipeline(std::exchange(m_deferred, 0) + 1);
  if (end.failure) {
    std::rethrow_exception(end.failure);
  }
  // Without a failure no statement was skipped, so `last` holds the answer of the waited one,
  // which was sent last.
  return std::move(*end.last);
}

// Reads the answers in the order sent. If the second of three fails, `last` keeps the first's
// answer, `failure` the second's error, and the third comes back as aborted.
Connection::PipelineEnd Connection::end_pipeline(int statements) {
  // The sync marks where the server resumes after an error; up to it, everything behind a failed
  // statement is skipped.
  if (PQpipelineSync(m_connection) != 1) {
    throw PostgresError("PostgreSQL: " + trimmed(PQerrorMessage(m_connection)));
  }
  PipelineEnd end;
  for (int i = 0; i < statements; ++i) {
    pg_result* answer = PQgetResult(m_connection);
    if (answer == nullptr) {
      throw PostgresError("PostgreSQL: " + trimmed(PQerrorMessage(m_connection)));
    }
    // Each statement's answer is followed by a null that ends it.
    while (pg_result* more = PQgetResult(m_connection)) {
      PQclear(more);
    }
    // Skipped, not failed: it is left out of the failure count, and the error that caused it is
    // already kept.
    if (PQresultStatus(answer) == PGRES_PIPELINE_ABORTED) {
      PQclear(answer);
      continue;
    }
    try {
      end.last.emplace(checked(answer));
    } catch (...) {
      // Reading goes on after a failure, because pipeline mode can be left only when all answers
      // are consumed.
      if (!end.failure) {
        end.failure = std::current_exception();
      }
    }
  }
  // The sync has an answer of its own, after those of the statements and without a closing null.
  pg_result* sync = PQgetResult(m_connection);
  const bool synced = sync != nullptr && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
  PQclear(sync);
  if (!synced || PQexitPipelineMode(m_connection) != 1) {
    throw PostgresError("PostgreSQL: " + trimmed(PQerrorMessage(m_connection)));
  }
  return end;
}

// A transaction that failed but was not rolled back has another status than idle, so such a
// connection does not qualify.
bool Connection::idle() const {
  return m_deferred == 0 && PQstatus(m_connection) == CONNECTION_OK &&
         PQtransactionStatus(m_connection) == PQTRANS_IDLE;
}

} // namespace zelvane::server::postgres
