#include "reports/conferencia_inventario/importacao_inventario.h"

#include "platform/db/query.h"
#include "platform/format/date_conversion.h"
#include "platform/format/number_conversion.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

namespace quadrel::conferencia {

namespace {

const QString MensagemTamanho =
    QStringLiteral("Tamanho do arquivo inválido! O Arquivo importado não possui 71 posições! Por favor, verifique!");

const QStringList BlocoInsercao{
    QStringLiteral(" BEGIN  "),
    QStringLiteral(" INSERT INTO tolva_ven.temp_inventario  "),
    QStringLiteral("   (codigo_produto,  "),
    QStringLiteral("    quantidade,      "),
    QStringLiteral("    peso,            "),
    QStringLiteral("    DATA)            "),
    QStringLiteral(" VALUES              "),
    QStringLiteral("   (:codigo_produto, "),
    QStringLiteral("    :quantidade,     "),
    QStringLiteral("    :peso,           "),
    QStringLiteral("    :data);          "),
    QStringLiteral("  commit;            "),
    QStringLiteral(" END;                "),
};

[[noreturn]] void recusa(const QString& motivo, const QString& arquivo, int numeroLinha)
{
    throw ArquivoInvalido(
        QStringLiteral("%1\nArquivo: %2\nLinha: %3").arg(motivo, QFileInfo(arquivo).fileName()).arg(numeroLinha).toStdString());
}

// A line as the counting device wrote it: UTF-8 when the bytes are valid UTF-8, otherwise
// the Windows Latin code page the devices use. Control bytes other than a tab mean the
// file is no text file (a UTF-16 file, a spreadsheet, an image).
QString decodifica(QByteArray bytes, const QString& arquivo, int numeroLinha)
{
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (numeroLinha == 1 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    for (const char c : bytes)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
            recusa(QStringLiteral("O arquivo não é um arquivo de texto de inventário."), arquivo, numeroLinha);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    // One character per byte, so that the fixed positions hold.
    QStringDecoder latin(QStringConverter::Latin1);
    return latin.decode(bytes);
}

} // namespace

LinhaInventario converteLinha(const QString& linha, const QString& arquivo, int numeroLinha)
{
    if (linha.size() != TamanhoLinha)
        recusa(MensagemTamanho + QStringLiteral(" (a linha tem %1 posições)").arg(linha.size()), arquivo, numeroLinha);

    LinhaInventario convertida;
    convertida.codigoProduto = linha.mid(0, 20).trimmed();

    const QString quantidade = linha.mid(20, 6).trimmed();
    if (!platform::fmt::tryStrToFloat(quantidade, convertida.quantidade))
        recusa(QStringLiteral("Quantidade inválida no arquivo de inventário: \"%1\".").arg(quantidade), arquivo, numeroLinha);

    const QString peso = linha.mid(35, 13).trimmed();
    if (peso.isEmpty()) {
        convertida.peso = 0;
    } else {
        double valor = 0;
        if (!platform::fmt::tryStrToFloat(peso, valor))
            recusa(QStringLiteral("Peso inválido no arquivo de inventário: \"%1\".").arg(peso), arquivo, numeroLinha);
        convertida.peso = valor / 10000;
    }

    const QString data = linha.mid(55, 16).trimmed();
    if (!platform::fmt::tryStrToDateTime(data, convertida.data))
        recusa(QStringLiteral("Data inválida no arquivo de inventário: \"%1\".").arg(data), arquivo, numeroLinha);
    return convertida;
}

void ImportaArquivoInventario(const QString& arquivo)
{
    // The file is opened before the table is touched, so a missing file leaves it as it was.
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ArquivoInvalido(QStringLiteral("Não foi possível abrir o arquivo de inventário.\nArquivo: %1\n%2")
                                  .arg(arquivo, entrada.errorString())
                                  .toStdString());

    {
        platform::db::Query limpa;
        limpa.setDatabaseName(QStringLiteral("Data_Base"));
        limpa.setSql(QStringLiteral(" DELETE FROM tolva_ven.temp_inventario "));
        limpa.execSql();
    }

    platform::db::Query insere;
    insere.setDatabaseName(QStringLiteral("Data_Base"));
    insere.setSql(BlocoInsercao);
    for (int numeroLinha = 1; !entrada.atEnd(); ++numeroLinha) {
        const QString linha = decodifica(entrada.readLine(), arquivo, numeroLinha);
        const LinhaInventario convertida = converteLinha(linha, arquivo, numeroLinha);
        insere.paramByName(QStringLiteral("codigo_produto")).setAsString(convertida.codigoProduto);
        insere.paramByName(QStringLiteral("quantidade")).setAsFloat(convertida.quantidade);
        insere.paramByName(QStringLiteral("peso")).setAsFloat(convertida.peso);
        insere.paramByName(QStringLiteral("data")).setAsDateTime(convertida.data);
        insere.execSql();
    }
}

} // namespace quadrel::conferencia
