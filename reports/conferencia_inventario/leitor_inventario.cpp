#include "reports/conferencia_inventario/leitor_inventario.h"

#include "platform/files/windows_1252.h"
#include "platform/format/date_conversion.h"
#include "platform/format/number_conversion.h"

#include <QFileInfo>
#include <QIODevice>
#include <QStringConverter>
#include <QStringDecoder>
#include <string>

namespace quadrel::conferencia {

namespace {

// Bytes read of one line at most. A valid line has 71 characters of at most four bytes each
// (UTF-8), a byte-order mark on the first line and a CR LF: a line that reaches this many
// bytes without its line end cannot be valid.
constexpr qint64 LimiteBytesLinha = 512;

const QString MensagemTamanho =
    QStringLiteral("Tamanho do arquivo inválido! O Arquivo importado não possui 71 posições! Por favor, verifique!");

[[noreturn]] void recusa(const QString& motivo, const QString& arquivo, int numeroLinha)
{
    throw ArquivoInvalido(
        QStringLiteral("%1\nArquivo: %2\nLinha: %3").arg(motivo, QFileInfo(arquivo).fileName()).arg(numeroLinha).toStdString());
}

// Control bytes other than a tab mean the file is no text file (a UTF-16 file, a spreadsheet,
// an image).
void exigeTexto(const QByteArray& bytes, const QString& arquivo, int numeroLinha)
{
    for (const char c : bytes)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
            recusa(QStringLiteral("O arquivo não é um arquivo de texto de inventário."), arquivo, numeroLinha);
}

// A line as the counting device wrote it: UTF-8 when the bytes are valid UTF-8, otherwise
// the Windows Latin code page the devices use.
QString decodifica(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    // One character per byte, so that the fixed positions hold.
    return platform::files::fromWindows1252(bytes);
}

// A line by its positions, one character each: a character outside the Basic Multilingual
// Plane takes two units of a QString but one position of the line.
class PosicoesLinha {
public:
    explicit PosicoesLinha(const QString& linha) : caracteres_(linha.toStdU32String()) {}

    qsizetype tamanho() const { return qsizetype(caracteres_.size()); }
    // The text at positions `inicio` + 1 to `inicio` + `quantas`, without the blanks around it.
    QString campo(qsizetype inicio, qsizetype quantas) const
    {
        return QString::fromUcs4(caracteres_.data() + inicio, quantas).trimmed();
    }

private:
    std::u32string caracteres_;
};

} // namespace

LinhaInventario converteLinha(const QString& texto, const QString& arquivo, int numeroLinha, platform::fmt::Today& hoje)
{
    const PosicoesLinha linha(texto);
    if (linha.tamanho() != TamanhoLinha)
        recusa(MensagemTamanho + QStringLiteral(" (a linha tem %1 posições)").arg(linha.tamanho()), arquivo, numeroLinha);

    LinhaInventario convertida;
    convertida.codigoProduto = linha.campo(0, 20);

    const QString quantidade = linha.campo(20, 6);
    if (!platform::fmt::tryStrToFloat(quantidade, convertida.quantidade))
        recusa(QStringLiteral("Quantidade inválida no arquivo de inventário: \"%1\".").arg(quantidade), arquivo, numeroLinha);

    const QString peso = linha.campo(35, 13);
    if (peso.isEmpty()) {
        convertida.peso = 0;
    } else {
        double valor = 0;
        if (!platform::fmt::tryStrToFloat(peso, valor))
            recusa(QStringLiteral("Peso inválido no arquivo de inventário: \"%1\".").arg(peso), arquivo, numeroLinha);
        convertida.peso = valor / 10000;
    }

    const QString data = linha.campo(55, 16);
    if (!platform::fmt::tryStrToDateTime(data, convertida.data, platform::fmt::formatSettings(), hoje))
        recusa(QStringLiteral("Data inválida no arquivo de inventário: \"%1\".").arg(data), arquivo, numeroLinha);
    return convertida;
}

LeitorInventario::LeitorInventario(QIODevice& entrada, QString arquivo, platform::fmt::Today::Clock relogio)
    : entrada_(entrada)
    , arquivo_(std::move(arquivo))
    , hoje_(std::move(relogio))
{
}

std::optional<LinhaInventario> LeitorInventario::proxima()
{
    if (entrada_.atEnd())
        return std::nullopt;
    ++numeroLinha_;
    // readLine stops one byte short of its bound: a line is whole when its end or the file's
    // end came first.
    QByteArray bytes = entrada_.readLine(LimiteBytesLinha);
    const bool inteira = bytes.endsWith('\n') || entrada_.atEnd();
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (numeroLinha_ == 1 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    exigeTexto(bytes, arquivo_, numeroLinha_);
    if (!inteira)
        recusa(MensagemTamanho + QStringLiteral(" (a linha passa de %1 posições)").arg(TamanhoLinha), arquivo_, numeroLinha_);
    return converteLinha(decodifica(bytes), arquivo_, numeroLinha_, hoje_);
}

} // namespace quadrel::conferencia
