#pragma once

// The heap of the process. glibc keeps freed memory in the arena of the thread that used it and
// gives each busy thread an arena of its own; after a screenshot was decoded or recognised on a
// worker, tens of megabytes stay resident although nothing uses them.
class ProcessMemory {
public:
    ProcessMemory() = delete;

    // Before any thread starts: few arenas, so freed memory is shared, not kept per thread.
    static void limitArenas();
    // Hands memory that is free again back to the system, from every arena.
    static void giveBackFreed();
};
