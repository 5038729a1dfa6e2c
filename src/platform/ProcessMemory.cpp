#include "ProcessMemory.h"

#include <malloc.h>

namespace {

// The main thread's and one more: the workers take turns on it.
constexpr int arenas = 2;

} // namespace

void ProcessMemory::limitArenas() {
    mallopt(M_ARENA_MAX, arenas);
}

void ProcessMemory::giveBackFreed() {
    malloc_trim(0);
}
