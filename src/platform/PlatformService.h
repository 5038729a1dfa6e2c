#pragma once

#include <atomic>

// The process-wide instance of a platform facility: the real one (Interface::system()) unless a
// test has installed a double in its place.
template <class Interface> class PlatformService {
public:
    static Interface& shared() {
        Interface* installed = installed_.load();
        return installed ? *installed : Interface::system();
    }
    // nullptr puts the real facility back.
    static void setShared(Interface* replacement) { installed_.store(replacement); }

private:
    static inline std::atomic<Interface*> installed_ = nullptr;
};
