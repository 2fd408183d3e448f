// libFuzzer target for the counted-stock file reader: any bytes, read as the file, line by
// line and converted, until the end or the first line the reader refuses. A refusal is the
// answer to a bad file; a crash, a read out of bounds, a leak or a line read past its bound is
// a fault.
#include "reports/conferencia_inventario/leitor_inventario.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    QByteArray bytes(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    QBuffer entrada(&bytes);
    entrada.open(QIODevice::ReadOnly);
    quadrel::conferencia::LeitorInventario leitor(entrada, QStringLiteral("fuzz.txt"));
    try {
        qint64 antes = leitor.posicao();
        while (const auto linha = leitor.proxima()) {
            // A line that was taken is one line of 71 characters: never more than its bound.
            if (leitor.posicao() - antes > 512 || linha->codigoProduto.size() > 20)
                std::abort();
            antes = leitor.posicao();
        }
    } catch (const quadrel::conferencia::ArquivoInvalido&) {
    }
    return 0;
}
