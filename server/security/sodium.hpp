#pragma once

namespace zelvane::server {

// Initialises libsodium once for the process; throws when it cannot.
void ensure_sodium();

} // namespace zelvane::server
