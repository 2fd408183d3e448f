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

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace boleto::impressao {

using platform::report::PageModel;

namespace {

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

} // namespace

QString NomeArquivoPDF(const TTitulo& titulo)
{
    // Long slip texts are cut so the name stays within what a file system takes.
    const QString proprio = seguroParaArquivo(titulo.NossoNumero + titulo.NumeroDocumento).left(200);
    return QStringLiteral("Tit") + proprio + digitos(platform::fmt::dateTimeToStr(agora())) + QStringLiteral(".pdf");
}

QString pastaTemporariaPrivada()
{
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("quadrel-boletos-%1").arg(::getuid()));
    const QByteArray caminho = QFile::encodeName(pasta);
    if (::mkdir(caminho.constData(), 0700) != 0 && errno != EEXIST)
        throw BoletoError(QStringLiteral("Não foi possível criar a pasta %1: %2").arg(pasta, QString::fromLocal8Bit(std::strerror(errno))));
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
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return arquivo.fileName();
        if (!arquivo.exists())
            throw BoletoError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo.fileName(), arquivo.errorString()));
    }
    throw BoletoError(QStringLiteral("Não foi possível criar o arquivo %1 na pasta %2").arg(nome, pasta));
}

QString SelecionarImpressoraPDF(LayoutBoleto& layout)
{
    for (const QString& nome : QPrinterInfo::availablePrinterNames())
        if (nome.toUpper().contains(QLatin1String("PDF"))) {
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
    if (OrigemGeracao != QLatin1String("A"))
        SelecionarImpressoraPDF(*layout);
    const PageModel paginas = layout->prepara();
    layout->impressora = impressoraDoLayout;

    const QString caminho = criaArquivoExclusivo(pasta, nome);
    try {
        GerarArquivoPDF(paginas, caminho);
    } catch (...) {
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
