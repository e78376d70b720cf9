/* Counts every heap allocation of a process, on every thread, for the windowed allocation row:
 * preloaded (LD_PRELOAD), it wraps the C library's allocator and exports ts_malloc_calls(), which the
 * game's `live` command looks up to report allocations per presented frame. Frees are not counted. */
#define _GNU_SOURCE
#include <stdatomic.h>
#include <stddef.h>
#include <stdint.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* p, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);
extern void __libc_free(void* p);

static _Atomic uint64_t calls;

uint64_t ts_malloc_calls(void) {
    return atomic_load_explicit(&calls, memory_order_relaxed);
}

static void Count(void) {
    atomic_fetch_add_explicit(&calls, 1, memory_order_relaxed);
}

void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12; /* ENOMEM */
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
