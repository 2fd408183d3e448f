// libFuzzer target for the return-file readers: any bytes, read as a return file's text, go
// through the classification that picks the bank, and also straight to the reader of every bank
// that reads files. A reader may
// refuse the input with an error; it must never crash, read out of bounds or leak.
#include "boleto/arquivos/leitura_retorno.h"
#include "boleto/arquivos/linhas_arquivo.h"
#include "boleto/boleto_error.h"
#include "boleto/cobranca.h"
#include "boleto/despacho.h"
#include "boleto/registro_bancos.h"

#include "platform/format/conversion_error.h"

#include <cstddef>
#include <cstdint>

namespace {

template <class Leitura>
void leSemFalhaGrave(Leitura leitura)
{
    boleto::TCobranca cobranca;
    cobranca.NomeArquivo = QStringLiteral("fuzz.ret");
    try {
        if (leitura(cobranca))
            (void)cobranca.GerarRelatorio();
    } catch (const boleto::BoletoError&) {
    } catch (const platform::fmt::ConversionError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    boleto::registraClassesBancos();
    const QByteArray bytes(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    leSemFalhaGrave([&](boleto::TCobranca& cobranca) {
        return boleto::arquivos::lerRetornoDasLinhas(cobranca, boleto::arquivos::LinhasArquivo::doTexto(bytes));
    });
    // Straight to the readers as well, past the classification's test of the first line. Bytes
    // that break the encoding their byte-order mark names are refused before any reader.
    boleto::arquivos::LinhasArquivo linhas;
    try {
        linhas = boleto::arquivos::LinhasArquivo::doTexto(bytes);
    } catch (const boleto::BoletoError&) {
        return 0;
    }
    for (const char* banco : {"341", "653", "104"}) {
        leSemFalhaGrave([&](boleto::TCobranca& cobranca) {
            return boleto::lerRetorno(cobranca, QLatin1String(banco), linhas);
        });
    }
    return 0;
}
