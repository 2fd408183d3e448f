/*
 * Ties each global to captureless lambdas that create, release and test its object, so that
 * start-up and shutdown can walk lists of these records without knowing the classes. Being
 * constant-initialized, the records are ready before any dynamic initializer runs, whatever order
 * the modules load in.
 */
#include "runtime/library_instances.h"

#include "forms/pesquisa_global.h"
#include "forms/pesquisa_global2.h"
#include "forms/pesquisa_global5.h"
#include "runtime/data_module.h"
#include "runtime/error_form.h"
#include "runtime/library_globals.h"

#include <QStringList>

namespace quadrel {

// The global is assigned only after the constructor returns: code run inside the constructor still
// finds the old value, and a throwing constructor leaves it unchanged.
constinit const SingleInstance PesquisaGlobalInstance{
    "F_PesquisaGlobal", [](QWidget* owner) { F_PesquisaGlobal = new TF_PesquisaGlobal(owner); },
    [] { freeGlobal(F_PesquisaGlobal); }, [] { return F_PesquisaGlobal != nullptr; }};

constinit const SingleInstance PesquisaGlobal2Instance{
    "F_PesquisaGlobal2", [](QWidget* owner) { F_PesquisaGlobal2 = new TF_PesquisaGlobal2(owner); },
    [] { freeGlobal(F_PesquisaGlobal2); }, [] { return F_PesquisaGlobal2 != nullptr; }};

constinit const SingleInstance PesquisaGlobal5Instance{
    "F_PesquisaGlobal5", [](QWidget* owner) { F_PesquisaGlobal5 = new TF_PesquisaGlobal5(owner); },
    [] { freeGlobal(F_PesquisaGlobal5); }, [] { return F_PesquisaGlobal5 != nullptr; }};

constinit const SingleInstance ErroInstance{
    "F_Erro", [](QWidget* owner) { F_Erro = platform::ui::Form::create<TF_Erro>(owner); },
    [] { freeGlobal(F_Erro); }, [] { return F_Erro != nullptr; }};

constinit const SingleInstance DataModuleInstance{
    "DataModule_Library", [](QWidget* owner) { DataModule_Library = new TDataModule_Library(owner); },
    [] { freeGlobal(DataModule_Library); }, [] { return DataModule_Library != nullptr; }};

} // namespace quadrel
