// Linked into every test program of the tree built with AddressSanitizer and UndefinedBehaviorSanitizer
// (NUMLARK_SANITIZE): the leak checker reads the suppressions of leaks that are Qt's own, and undefined
// behaviour prints its stack, also when a test program is run by hand without anything in its
// environment. Options in the environment (LSAN_OPTIONS, UBSAN_OPTIONS) are read after these.

extern "C" {

__attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "suppressions=" NUMLARK_LSAN_SUPPRESSIONS;
}

__attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
}
