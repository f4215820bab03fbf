// Reports that the tests of sanitizer builds must not make, each about code outside this project.
// Linked into every test program of the sanitizer and ThreadSanitizer builds; each runtime reads
// its own hook.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    // With a display, SDL starts D-Bus and on purpose never shuts it down (dbus_shutdown is unsafe
    // while anything else in the process may still use it), so libdbus keeps its buffers.
    return "leak:libdbus-1.so\n";
}

extern "C" const char* __tsan_default_suppressions() {
    // libstdc++ 12's std::atomic<std::shared_ptr>: load() reads the pointer under the lock bit of
    // the control word but unlocks with a relaxed store, so ThreadSanitizer sees no order between
    // that read and the next writer's write under the same lock. Only frames inside that class
    // match; races in the code that uses it are still reported.
    return "race:std::_Sp_atomic\n";
}
