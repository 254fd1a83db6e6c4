// LeakSanitizer's suppressions for every test program.
// glibc keeps the search path of a locale opened through LOCPATH for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\n";
}
