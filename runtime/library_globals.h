#pragma once

// The library-wide single instances, created by the start-up block with the
// application object as owner and cleared by LibExit before each is freed.
namespace quadrel {

class TF_PesquisaGlobal5;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal;
class TF_Erro;
class TDataModule_Library;

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;

} // namespace quadrel
