// The sanitized programs' own defaults, read before ASAN_OPTIONS (which still overrides them).
//
// intercept_tls_get_addr=0: with the thread-local blocks of libraries opened at run time (the GL
// driver, the sound back ends), this runtime guesses each block's extent from a header layout the C
// library no longer writes. A block that happens to start 16 bytes into a page is then read as a
// range of hundreds of gigabytes, and the leak check at exit dies scanning it ("Tracer caught signal
// 11"), failing a run that found nothing. Without the guess the leak check still scans those blocks:
// the dynamic loader allocates them with malloc, and the check holds whatever the loader allocates as
// reachable.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
