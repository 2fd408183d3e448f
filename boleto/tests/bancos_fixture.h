/*
 * Builds slips for a given bank and checks what the boleto library makes of them: check digit,
 * free field and printed texts. A test passes a table of cases; for each one titulo creates a
 * fresh slip, sets the bank code and runs the case's Prepara, so no case sees another's changes.
 * confere compares calculated strings, while confereTextos and confereEspecies let formatarBoleto
 * fill a set of texts first. A failed comparison is reported with its bank and case or kind, and
 * the table goes on.
 */
#pragma once

#include "boleto/cobranca.h"
#include "boleto/cobranca_rotinas.h"
#include "boleto/codigo_barras.h"
#include "boleto/despacho.h"
#include "boleto/registro_bancos.h"

#include "platform/format/tests/qstring_printer.h"

#include <gtest/gtest.h>
#include <functional>

namespace bancos_teste {

using Prepara = std::function<void(boleto::TTitulo&)>;

// A slip of `banco` after `prepara` filled what the case needs.
inline boleto::TTitulo titulo(const char* banco, const Prepara& prepara)
{
    // The registration runs again for each slip, so it has to stand being repeated.
    boleto::registraClassesBancos();
    boleto::TTitulo t;
    // The bank is set before prepara runs, so a case can still change it.
    t.Cedente->ContaBancaria->Banco.setCodigo(QString::fromLatin1(banco));
    prepara(t);
    return t;
}

struct CasoDigito {
    const char* caso;
    Prepara prepara;
    QString digito;
    QString campoLivre;
};

// One table a bank: each case's check digit and free field.
inline void confere(const char* banco, std::initializer_list<CasoDigito> casos)
{
    for (const CasoDigito& c : casos) {
        const boleto::TTitulo t = titulo(banco, c.prepara);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito) << banco << ": " << c.caso;
        EXPECT_EQ(boleto::campoLivreCodigoBarra(t), c.campoLivre) << banco << ": " << c.caso;
    }
}

// The strings given for esperados must follow the order of TextosBoleto: agency and payee code,
// number, carteira, kind of document, bank use.
struct CasoTextos {
    const char* caso;
    Prepara prepara;
    boleto::TextosBoleto esperados;
};

// The printed texts; every text starts as "?" so that one the bank leaves alone shows as "?".
inline void confereTextos(const char* banco, std::initializer_list<CasoTextos> casos)
{
    for (const CasoTextos& c : casos) {
        const boleto::TTitulo t = titulo(banco, c.prepara);
        boleto::TextosBoleto textos{"?", "?", "?", "?", "?"};
        // When formatarBoleto returns false, ASSERT_TRUE leaves this function: the rest of the
        // table is skipped, but the calling test goes on.
        ASSERT_TRUE(boleto::formatarBoleto(t, textos));
        EXPECT_EQ(textos.AgenciaCodigoCedente, c.esperados.AgenciaCodigoCedente) << banco << ": " << c.caso;
        EXPECT_EQ(textos.NossoNumero, c.esperados.NossoNumero) << banco << ": " << c.caso;
        EXPECT_EQ(textos.Carteira, c.esperados.Carteira) << banco << ": " << c.caso;
        EXPECT_EQ(textos.EspecieDocumento, c.esperados.EspecieDocumento) << banco << ": " << c.caso;
        EXPECT_EQ(textos.UsoBanco, c.esperados.UsoBanco) << banco << ": " << c.caso;
    }
}

// The kind-of-document text the bank prints for each kind.
inline void confereEspecies(const char* banco, const Prepara& prepara,
                            std::initializer_list<std::pair<boleto::TEspecieDocumento, const char*>> especies)
{
    for (const auto& [especie, texto] : especies) {
        boleto::TTitulo t = titulo(banco, prepara);
        t.EspecieDocumento = especie;
        boleto::TextosBoleto textos{"?", "?", "?", "?", "?"};
        ASSERT_TRUE(boleto::formatarBoleto(t, textos));
        EXPECT_EQ(textos.EspecieDocumento, QString::fromLatin1(texto)) << banco << ": " << static_cast<int>(especie);
    }
}

} // namespace bancos_teste
