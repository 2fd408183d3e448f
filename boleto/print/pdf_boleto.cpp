/*
 * Turns a slip into a PDF file in a temporary folder of the user's own and, on request, prints or
 * previews the same pages. GerarPDF drives the rest: it settles folder and name, fills a layout,
 * prepares its pages once, then reserves the file and writes into it. The file is reserved only
 * after the pages are ready, so a failure while filling or preparing leaves nothing on disk.
 */
#include "boleto/print/pdf_boleto.h"

#include "boleto/boleto_error.h"
#include "boleto/cobranca.h"
#include "boleto/print/layout_boleto.h"
#include "boleto/print/preenchimento.h"
#include "boleto/print/saida_boleto.h"
#include "boleto/relogio.h"
#include "platform/format/date_format.h"
#include "platform/report/output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace boleto::impressao {

using platform::report::PageModel;

namespace {

// Replaces instead of dropping, so "12/34" becomes "12_34". Accented letters pass, which is why
// the name is later measured in bytes and not in characters.
QString seguroParaArquivo(const QString& texto)
{
    QString seguro;
    seguro.reserve(texto.size());
    for (const QChar c : texto)
        seguro += c.isLetterOrNumber() || c == u'-' || c == u'_' ? c : QChar(u'_');
    return seguro;
}

QString digitos(const QString& texto)
{
    QString so;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            so += c;
    return so;
}

// The longest file name, in bytes, that the file system of the folder takes.
qsizetype bytesPorNome(const QString& pasta)
{
    const long limite = ::pathconf(QFile::encodeName(pasta).constData(), _PC_NAME_MAX);
    // pathconf gives -1 both on failure and when there is no fixed limit; 255 serves for either.
    return limite > 0 ? limite : 255;
}

// The longest start of `texto` whose file-name bytes fit `bytes`, cut between characters.
QString cabeEm(const QString& texto, qsizetype bytes)
{
    qsizetype usados = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // One character may take several bytes: in UTF-8 "ã" counts two, so three bytes hold "aã"
        // but only one "ã" of "ãã".
        usados += QFile::encodeName(texto.mid(i, 1)).size();
        if (usados > bytes)
            return texto.left(i);
    }
    return texto;
}

// criaArquivoExclusivo may add up to "-1000" before the extension.
constexpr qsizetype kBytesDoSufixo = 5;

} // namespace

QString NomeArquivoPDF(const TTitulo& titulo)
{
    // The slip's texts are cut so that the name, with the suffix a second file of the same name
    // gets, stays within the bytes the temporary folder's file system takes for a name.
    const QString inicio = QStringLiteral("Tit");
    const QString fim = digitos(platform::fmt::dateTimeToStr(agora())) + QStringLiteral(".pdf");
    // With a 255-byte limit and 14 date digits, "Tit" and the ending take 21 bytes and the suffix
    // 5, which leaves 229 for the slip's own texts.
    const qsizetype livres = bytesPorNome(QDir::tempPath()) - kBytesDoSufixo - QFile::encodeName(inicio + fim).size();
    const QString proprio = cabeEm(seguroParaArquivo(titulo.NossoNumero + titulo.NumeroDocumento), std::max<qsizetype>(livres, 0));
    return inicio + proprio + fim;
}

QString pastaTemporariaPrivada()
{
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("quadrel-boletos-%1").arg(::getuid()));
    const QByteArray caminho = QFile::encodeName(pasta);
    // An existing folder is no error here, since later slips reuse it; the check below then
    // decides whether it is acceptable.
    if (::mkdir(caminho.constData(), 0700) != 0 && errno != EEXIST)
        throw BoletoError(QStringLiteral("Não foi possível criar a pasta %1: %2").arg(pasta, QString::fromLocal8Bit(std::strerror(errno))));
    // lstat looks at the entry itself, so a link fails the directory test even when it points to a
    // directory. The mask 077 rejects any permission for group or others.
    struct stat info {};
    if (::lstat(caminho.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 077) != 0)
        throw BoletoError(QStringLiteral("A pasta %1 não é uma pasta privada do usuário").arg(pasta));
    return pasta;
}

QString criaArquivoExclusivo(const QString& pasta, const QString& nome)
{
    const QFileInfo partes(nome);
    const QString base = partes.completeBaseName();
    const QString extensao = partes.suffix().isEmpty() ? QString() : u'.' + partes.suffix();
    for (int tentativa = 1; tentativa <= 1000; ++tentativa) {
        const QString candidato = tentativa == 1 ? nome : base + QStringLiteral("-%1").arg(tentativa) + extensao;
        QFile arquivo(QDir(pasta).filePath(candidato));
        // NewOnly makes the existence test and the creation one step, so two processes cannot both
        // get the same name. The file stays behind empty, for the caller to fill.
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return arquivo.fileName();
        // Only a name already taken moves on to the next number; any other failure, such as a full
        // disk, would repeat and is raised at once.
        if (!arquivo.exists())
            throw BoletoError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo.fileName(), arquivo.errorString()));
    }
    throw BoletoError(QStringLiteral("Não foi possível criar o arquivo %1 na pasta %2").arg(nome, pasta));
}

QString SelecionarImpressoraPDF(LayoutBoleto& layout)
{
    for (const QString& nome : QPrinterInfo::availablePrinterNames())
        if (nome.toUpper().contains(QLatin1String("PDF"))) {
            // The layout changes only on a match; without one it keeps the printer it had.
            layout.impressora = nome;
            return nome;
        }
    return {};
}

void GerarArquivoPDF(const PageModel& paginas, const QString& caminho)
{
    platform::report::writePdf(paginas, caminho);
}

QString GerarPDF(TTitulo& titulo, const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao,
                 SaidaBoleto& saida)
{
    const QString pasta = pastaTemporariaPrivada();
    const QString nome = NomeArquivoPDF(titulo);
    auto layout = criaLayout(escolheLayout(titulo));
    preenche(titulo, *layout);
    const QString linhas = layout->memo(QStringLiteral("txtInstrucoes")).lines;
    MensagemInstrucao = linhas.isEmpty() ? QStringList() : linhas.split(u'\n');

    // The PDF printer only stands for the file; a print the user asks for goes to the layout's
    // own printer.
    const QString impressoraDoLayout = layout->impressora;
    // Origin "A" prepares the pages with the layout's own printer; any other origin tries a PDF
    // printer first.
    if (OrigemGeracao != QLatin1String("A"))
        SelecionarImpressoraPDF(*layout);
    const PageModel paginas = layout->prepara();
    layout->impressora = impressoraDoLayout;

    const QString caminho = criaArquivoExclusivo(pasta, nome);
    try {
        GerarArquivoPDF(paginas, caminho);
    } catch (...) {
        // The reserved file would otherwise remain, empty or half written, under a valid name.
        QFile::remove(caminho);
        throw;
    }
    if (Operacao.startsWith(u'I'))
        saida.imprimir(paginas, *layout);
    else if (Operacao.startsWith(u'V'))
        saida.visualizar(paginas, *layout);
    return caminho;
}

} // namespace boleto::impressao
