#pragma once

#include "platform/db/handle.h"
#include "runtime/library_instances.h"

#include <QString>

#include <functional>

// The library's life cycle with the host: the start-up block run at load, the
// hand-over of the host's database session, and the release before unload.
namespace quadrel {

// Runs the library's initialization (its modules, then the start-up block) inside the loader's
// call, which an exception must not leave: an error is kept instead, the load ends there, and
// DBSync, the host's first call, raises it.
void CarregaBiblioteca(const std::function<void()>& inicializa);
// The error that stopped the library's initialization, or "" when it completed.
QString ErroDeCarga();

// The start-up block: creates the library's single instances in its own order (all
// owned by the library's application object) and sets the short date format. The
// lists stay in force for LibExit and must outlive the library's use.
void IniciaBiblioteca(const LibraryInstances& instances);

// Binds the data module's database to the host's handle, takes over the host's
// session parameters, installs the error form and sets the interface language.
void DBSync(const QuadrelDatabaseHandle* handle);

// Frees the single instances of the library's release list in its order, each after
// clearing its global; a second call frees nothing.
void LibExit();

// Runs while the library unloads: frees what LibExit would have freed when the host did not
// call it, then everything else the library's application object owns, while the state those
// objects use on their way out (the database registry among it) still exists.
void FinalizaBiblioteca();

} // namespace quadrel
