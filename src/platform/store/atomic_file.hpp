#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelvane {

enum class FileAccess { everyone_reads, owner_only };

// Replaces the file at `path` with `content` so that a crash leaves either the old or the new
// file: the content goes to a temporary file in the same folder, is synced, then renamed over
// the old one. Missing parent folders are created. Throws std::system_error on failure.
void write_file_atomically(const std::filesystem::path& path, std::string_view content,
                           FileAccess access = FileAccess::everyone_reads);

// The whole content of a file, or nothing when it does not exist or cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

} // namespace zelvane
