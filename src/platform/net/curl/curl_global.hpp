#pragma once

namespace zelvane {

// libcurl's process-wide set-up, done once before the first handle; throws when it fails.
void initialise_curl_once();

} // namespace zelvane
