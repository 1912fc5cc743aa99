// Start-up of a run: the register, the outlines and the initial settings.
#pragma once

#include "model/kab_state.h"
#include "model/ui.h"
#include "platform/drive_lock.h"

namespace kab {

// Reads the register and, with `outlinesNow`, the outlines, and sets the
// initial state. False (after its message) when the program must end.
bool InitInstance(Kab& kab, Ui& ui, bool outlinesNow = true);

// Reads COMUNI.VEC when InitInstance left it, telling when it is missing or
// not the register's: what draws or exports the comuni's outlines calls it first.
void ReadOutlines(Kab& kab, Ui& ui);

// Both front ends call this first: the lock held (or R not lockable, when
// there is nothing to protect) returns true; when another program holds the
// drive root it says so and returns false, and the front end ends. The
// caller keeps `lock` for the whole run.
bool TakeDriveRoot(Ui& ui, const platform::DriveRootLock& lock);

}  // namespace kab
