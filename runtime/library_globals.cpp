/*
 * Defines the globals as null pointers, so a test made before start-up finds no instance.
 */
#include "runtime/library_globals.h"

namespace quadrel {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;

} // namespace quadrel
