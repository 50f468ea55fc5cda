// For the thread-sanitizer build of test programs that draw text at hundreds
// of sizes: cairo 1.16 takes its glyph page cache lock and a scaled font's
// lock in either order when the cache is full (a plain cairo program drawing
// text at 1,200 sizes on one thread shows it too). That order is cairo's
// own, outside this project's locks: the report is suppressed for cairo's
// library only.
#if defined(__SANITIZE_THREAD__)
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() { return "deadlock:libcairo.so.2\n"; }
#endif
