#pragma once

namespace elnuv {

// Unmaps the pages of the running program's own code and read-only data
// while it waits, minutes at a time, for its next bubble. They stay in the
// page cache and are mapped again, without a disk read, when next run; in
// the meantime the program is not charged for what it ran at start-up.
// Pages a debugger or a tracer has patched are left as they are.
void releaseOwnCodePages();

} // namespace elnuv
