#pragma once

#include <QString>
#include <span>

class QWidget;

namespace quadrel {

// One of the library-wide single instances held in a global: how the start-up block
// creates it (owned by the application object) and how LibExit frees it.
struct SingleInstance {
    const char* global;              // the global's name, as the diagnostics report it
    void (*create)(QWidget* owner);  // creates the object into its global
    void (*release)();               // clears the global, then frees the object
    bool (*alive)();                 // whether the global holds an object
};

// Each library's own lists: the order in which its start-up block creates the single
// instances and the order in which its LibExit frees them. An instance that the second
// list leaves out stays with the application object until the library is unloaded.
struct LibraryInstances {
    std::span<const SingleInstance> creation;
    std::span<const SingleInstance> release;
};

// The runtime's own single instances.
extern const SingleInstance PesquisaGlobalInstance;
extern const SingleInstance PesquisaGlobal2Instance;
extern const SingleInstance PesquisaGlobal5Instance;
extern const SingleInstance ErroInstance;
extern const SingleInstance DataModuleInstance;

// Clears `global` first, so that nothing reaches the object while it goes, then frees it.
template <class T>
void freeGlobal(T*& global)
{
    T* object = global;
    global = nullptr;
    delete object;
}

// "name=set" or "name=nil" for each instance of the library's creation list, in that order.
// Defined with the start-up block, which holds the lists.
QString singleInstancesState();

} // namespace quadrel
