#pragma once

namespace zelvane::server::sqlite {

// The name of a VFS, made over the system's default one on first use, that writes each
// commit's frames of the write-ahead log with one or two system calls instead of two per page.
//
// SQLite writes a frame of the log as two writes, its 24-byte header and then its page; at a
// few pages per opening those writes were a quarter of the write lane's CPU, most of it in the
// kernel's path for each write. This VFS keeps a log's writes that follow one another in a
// buffer and writes them out at once when the commit's last frame comes (its header carries the
// database's size, which no other frame does), before SQLite publishes the commit to readers in
// the shared index; everything else the log is asked for (a read, a sync, its size, a truncate,
// a write elsewhere) writes the buffer out first. So another connection, another process, or a
// sync of the log on another descriptor never finds a committed frame missing. Every other
// file is the default VFS's own.
//
// Held-back frames must belong to a commit under way: frames of a transaction that then rolled
// back, written out later, would land over what another connection committed meanwhile. SQLite
// writes frames before the commit only when it spills a full page cache; a connection that
// uses this VFS (Database::LogWrites::held_to_commit) turns spilling off, so every frame it
// writes is a commit's.
const char* log_writes_vfs();

} // namespace zelvane::server::sqlite
