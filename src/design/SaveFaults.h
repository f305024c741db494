#pragma once

#include <functional>

// A seam for tests: makes one of the system calls of a save fail, or ends the process there, to
// show that a save interrupted at any point leaves the old file or the new one, whole. The
// program never sets it.
namespace save_faults {

// The calls of a save, in the order they are made: create the unnamed temporary file (or,
// where the file system has none, the named one), give it the old file's permissions, write
// it (once per chunk), flush it, link the unnamed file under its temporary name, close it,
// rename it over the old file, and flush the folder.
enum class Call { OpenUnnamed, Open, Chmod, Write, Sync, Link, Close, Rename, SyncFolder };

// Called before each of those calls; returning true makes the call fail with EIO, except
// OpenUnnamed, which then fails as on a file system without unnamed files (EOPNOTSUPP), so
// the save goes on with a named temporary file. An empty hook (the default) fails nothing.
using Hook = std::function<bool(Call)>;
void setHook(Hook hook);

} // namespace save_faults
