// Reports that the tests of sanitizer builds must not make, each about code outside this project.
// Linked into every test program of the sanitizer and ThreadSanitizer builds, and into the
// programs the tests start; each runtime reads its own hook.

extern "C" const char* __asan_default_options();
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions();

extern "C" const char* __asan_default_options() {
    // The leak check at exit scans every thread's dynamic TLS blocks as the runtime recorded them
    // through __tls_get_addr. In windowed runs (Mesa's GL driver loaded and unloaded with the
    // context) one of those records ends up with a nonsense range, and the checker crashes reading
    // it ("Tracer caught signal 11") after every test has passed. Without the records the check
    // still scans stacks, static TLS and globals, where our code keeps its pointers.
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions() {
    // With a display, SDL starts D-Bus and on purpose never shuts it down (dbus_shutdown is unsafe
    // while anything else in the process may still use it), so libdbus keeps its buffers.
    // Mesa's GL keeps a few allocations of its own for the life of the process with some drivers;
    // the driver is kept loaded to the end (see SdlBackend) so that its frames are named here.
    // fontconfig keeps its configuration and caches for the life of the process, through pointers
    // the leak checker cannot follow (FcFini would free them; nothing may call it while the
    // library could still be used).
    // A leak of ours has none of these libraries in its stack and is still reported.
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libgallium\n"
           "leak:/dri/\n";
}

extern "C" const char* __tsan_default_suppressions() {
    // libstdc++ 12's std::atomic<std::shared_ptr>: load() reads the pointer under the lock bit of
    // the control word but unlocks with a relaxed store, so ThreadSanitizer sees no order between
    // that read and the next writer's write under the same lock. Only frames inside that class
    // match; races in the code that uses it are still reported.
    return "race:std::_Sp_atomic\n";
}
