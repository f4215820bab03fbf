// Leaks that the tests of sanitizer builds must not report: memory that a library keeps for the
// life of the process by design. Linked into every test program of those builds.

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    // With a display, SDL starts D-Bus and on purpose never shuts it down (dbus_shutdown is unsafe
    // while anything else in the process may still use it), so libdbus keeps its buffers.
    return "leak:libdbus-1.so\n";
}
