// Force-included into the Helgrind build only.
#pragma once
#include <valgrind/helgrind.h>
#include <pthread.h>
#include <bits/gthr.h>

// The atomic reference counts of std::shared_ptr, through libstdc++'s own annotation hooks.
#define _GLIBCXX_SYNCHRONIZATION_HAPPENS_BEFORE(addr) ANNOTATE_HAPPENS_BEFORE(addr)
#define _GLIBCXX_SYNCHRONIZATION_HAPPENS_AFTER(addr) ANNOTATE_HAPPENS_AFTER(addr)

// Without static initialisers libstdc++ initialises and destroys std::mutex and
// std::shared_mutex through pthread calls. Helgrind then sees each lock's end; otherwise it
// keeps a freed mutex's address as a mutex and aborts when a shared mutex later reuses it.
#undef __GTHREAD_MUTEX_INIT
#undef PTHREAD_RWLOCK_INITIALIZER
