// The crash reports' memory of the session: the distinct errors reported so far and their
// repeat counts.
#pragma once

namespace vexo_impl {

// Forgets the session's errors without writing their counts: the next report of any error is a
// new one (for tests, which start each case afresh in one process).
void ForgetCrashSession();

}  // namespace vexo_impl
