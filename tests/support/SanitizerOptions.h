#pragma once
// The address sanitizer's options shared by every test program of the sanitizer build.
//
// intercept_tls_get_addr=0: the leak checker keeps its own record of the thread-local blocks of
// libraries loaded at run time (here libjpeg, loaded by Qt's JPEG plugin), and that record can hold a
// bogus range; its scan at exit then crashes ("Tracer caught signal 11") in about one run of six of a
// test that decodes a photo, and the test fails after passing. Without the record those blocks are
// not scanned; the project keeps no heap memory reachable only from them.
#define TROVEX2_TEST_ASAN_OPTIONS "intercept_tls_get_addr=0"
