#pragma once

// The slip as a PDF file in the user's temporary folder.
#include <QString>
#include <QStringList>

namespace platform::report {
class PageModel;
}

namespace boleto {
class TTitulo;
}

namespace boleto::impressao {

class LayoutBoleto;
class SaidaBoleto;

// "Tit" + nosso número + document number + the digits of the current date and time + ".pdf".
// The slip's texts keep their letters, digits, "-" and "_"; any other character becomes "_", so
// the name never leaves its folder. They are cut, between characters, so that the name with a
// "-N" suffix (up to "-1000") fits the bytes the temporary folder's file system takes for a name.
QString NomeArquivoPDF(const TTitulo& titulo);

// A folder of the current user's own under the system's temporary folder, created readable by
// the user alone; raises when a folder of that name exists but is a link, belongs to someone
// else or is open to others.
QString pastaTemporariaPrivada();

// Creates the file exclusively in `pasta`: the name as given or, when a file of that name
// exists, with "-2", "-3", ... before its extension. Returns its full path.
QString criaArquivoExclusivo(const QString& pasta, const QString& nome);

// The first printer the system knows whose upper-cased name contains "PDF", or "" with none.
QString SelecionarImpressoraPDF(LayoutBoleto& layout);

// Writes the prepared pages to `caminho` as A4 portrait pages, text kept as text.
void GerarArquivoPDF(const platform::report::PageModel& paginas, const QString& caminho);

QString GerarPDF(TTitulo& titulo, const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao,
                 SaidaBoleto& saida);

} // namespace boleto::impressao
