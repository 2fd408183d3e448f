#include "reports/conferencia_inventario/leitor_inventario.h"

#include "platform/format/date_conversion.h"
#include "platform/format/number_conversion.h"

#include <QFileInfo>
#include <QIODevice>
#include <string>

namespace quadrel::conferencia {

namespace {

// Bytes read of one line at most, without its line end. A valid line has 71 characters of at
// most four bytes each, in any encoding (284 bytes): a line longer than this cannot be valid.
constexpr qint64 LimiteBytesLinha = 509;

const QString MensagemTamanho =
    QStringLiteral("Tamanho do arquivo inválido! O Arquivo importado não possui 71 posições! Por favor, verifique!");

[[noreturn]] void recusa(const QString& motivo, const QString& arquivo, int numeroLinha)
{
    throw ArquivoInvalido(
        QStringLiteral("%1\nArquivo: %2\nLinha: %3").arg(motivo, QFileInfo(arquivo).fileName()).arg(numeroLinha).toStdString());
}

const QString MensagemSemTexto = QStringLiteral("O arquivo não é um arquivo de texto de inventário.");

// Control characters other than a tab mean the file is no text file (UTF-16 without its
// byte-order mark, a spreadsheet, an image).
void exigeTexto(const QString& texto, const QString& arquivo, int numeroLinha)
{
    for (const QChar c : texto)
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
            recusa(MensagemSemTexto, arquivo, numeroLinha);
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
    : linhas_(entrada, {.mostLineBytes = LimiteBytesLinha})
    , arquivo_(std::move(arquivo))
    , hoje_(std::move(relogio))
{
}

LeitorInventario::~LeitorInventario() = default;

std::optional<LinhaInventario> LeitorInventario::proxima()
{
    using platform::files::TextFileError;
    try {
        if (!linhas_.next())
            return std::nullopt;
    } catch (const TextFileError&) {
        recusa(QStringLiteral("Não foi possível ler o arquivo de inventário."), arquivo_, numeroLinha() + 1);
    }
    // A line as the counting device wrote it: in the encoding its byte-order mark names, or,
    // without one, UTF-8 when its bytes are and otherwise the Windows Latin code page the devices
    // use (one character a byte, so that the fixed positions hold).
    const std::optional<QString> texto = platform::files::lineText(linhas_.bytes(), linhas_.encoding());
    if (texto)
        exigeTexto(*texto, arquivo_, numeroLinha());
    if (!linhas_.whole())
        recusa(MensagemTamanho + QStringLiteral(" (a linha passa de %1 posições)").arg(TamanhoLinha), arquivo_, numeroLinha());
    if (!texto)
        recusa(MensagemSemTexto + QStringLiteral(" A linha não está na codificação %1 que a marca de início do arquivo indica.")
                                      .arg(QLatin1String(platform::files::encodingName(linhas_.encoding()))),
               arquivo_, numeroLinha());
    return converteLinha(*texto, arquivo_, numeroLinha(), hoje_);
}

int LeitorInventario::numeroLinha() const
{
    return int(linhas_.number());
}

qint64 LeitorInventario::posicao() const
{
    return linhas_.consumed();
}

} // namespace quadrel::conferencia
