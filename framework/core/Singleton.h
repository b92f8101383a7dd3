#pragma once
// A lazily made, process-wide instance of a plain class, reached through T::Instance() when T
// derives from Singleton<T>. Made with T's parameterless constructor on first use and never
// released. Main thread only; no lock.
namespace Takrel {

template <class T>
class Singleton {
public:
    // A bare holder object; it neither makes nor touches the shared instance.
    Singleton() = default;

    static T& Instance() {
        if (!instance) instance = new T();
        return *instance;
    }

private:
    // Kept for the life of the process on purpose: nothing releases a singleton, and destroying
    // it at exit would race other statics' destructors.
    static inline T* instance = nullptr;
};

} // namespace Takrel
