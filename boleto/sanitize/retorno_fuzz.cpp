// libFuzzer target for the return-file readers: any bytes, read as a return file's text, go
// through the classification and the reader of every bank that reads files. A reader may
// refuse the input with an error; it must never crash, read out of bounds or leak.
#include "boleto/arquivos/linhas_arquivo.h"
#include "boleto/boleto_error.h"
#include "boleto/cobranca.h"
#include "boleto/despacho.h"
#include "boleto/registro_bancos.h"

#include "platform/format/conversion_error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    boleto::registraClassesBancos();
    const auto linhas = boleto::arquivos::LinhasArquivo::doTexto(
        QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    for (const char* banco : {"341", "653", "104"}) {
        boleto::TCobranca cobranca;
        cobranca.NomeArquivo = QStringLiteral("fuzz.ret");
        try {
            if (boleto::lerRetorno(cobranca, QLatin1String(banco), linhas))
                (void)cobranca.GerarRelatorio();
        } catch (const boleto::BoletoError&) {
        } catch (const platform::fmt::ConversionError&) {
        }
    }
    return 0;
}
