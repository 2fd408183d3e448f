/*
 * Takes a slip from layout to printer or screen. Imprimir and Visualizar both go through
 * preparado, which chooses and fills the layout and lays out its pages, then hand pages and layout
 * to a SaidaBoleto. The system output prints directly or opens a modal window that can print the
 * same pages or save them as PDF. Pages and layout are passed by reference throughout and live
 * only until the output call returns.
 */
#include "boleto/print/saida_boleto.h"

#include "boleto/cobranca.h"
#include "boleto/print/layout_boleto.h"
#include "boleto/print/preenchimento.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"
#include "platform/widgets/report_viewer.h"

#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace boleto::impressao {

using platform::report::PageModel;

namespace {

void imprimeNaImpressora(const PageModel& paginas, const LayoutBoleto& layout)
{
    QPrinter impressora(QPrinter::HighResolution);
    // With no name given, the printer QPrinter chose at construction, normally the system default,
    // is kept.
    if (!layout.impressora.isEmpty())
        impressora.setPrinterName(layout.impressora);
    impressora.setCopyCount(1);
    impressora.setDuplex(QPrinter::DuplexNone);
    impressora.setPaperSource(QPrinter::Auto);
    impressora.setDocName(layout.titulo);
    platform::report::print(paginas, impressora, 0, 0);
}

// The preview window: the pages, zoomed to fit (except the unregistered layout, which opens at
// the viewer's default), with printing and saving as PDF.
class JanelaVisualizacao : public QDialog {
public:
    // The window keeps references to the pages and the layout, so both must outlive it; its
    // buttons read them at each click.
    JanelaVisualizacao(const PageModel& paginas, const LayoutBoleto& layout) : paginas_(paginas), layout_(layout)
    {
        setWindowTitle(layout.titulo);
        resize(820, 960);
        // The viewer and the buttons are children of the dialog, which deletes them, so none is
        // deleted by hand.
        auto* visor = new platform::widgets::ReportViewer(this);
        visor->setPages(paginas);
        if (layout.tipo() != TipoLayout::TBoletoSemRegistro)
            visor->setZoomSetting(platform::widgets::ReportViewer::ZoomSetting::WholePage);
        auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
        auto* salvar = new QPushButton(QStringLiteral("Salvar"), this);
        auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
        connect(imprimir, &QPushButton::clicked, this, [this] { imprimeNaImpressora(paginas_, layout_); });
        connect(salvar, &QPushButton::clicked, this, [this] { salva(); });
        connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(imprimir);
        botoes->addWidget(salvar);
        botoes->addStretch();
        botoes->addWidget(fechar);
        auto* coluna = new QVBoxLayout(this);
        coluna->addLayout(botoes);
        coluna->addWidget(visor, 1);
    }

private:
    void salva()
    {
        const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar"), QString(),
                                                             QStringLiteral("Arquivo PDF (*.pdf)"));
        // An empty path means the user cancelled the file dialog, so nothing is written and no
        // message appears.
        if (arquivo.isEmpty())
            return;
        // Written whole or not at all; a failure is shown here, as the window's own command.
        try {
            platform::report::writePdf(paginas_, arquivo);
        } catch (const std::exception& erro) {
            platform::ui::showMessage(QString::fromUtf8(erro.what()));
        }
    }

    const PageModel& paginas_;
    const LayoutBoleto& layout_;
};

class SaidaDoSistema : public SaidaBoleto {
public:
    void imprimir(const PageModel& paginas, const LayoutBoleto& layout) override { imprimeNaImpressora(paginas, layout); }
    void visualizar(const PageModel& paginas, const LayoutBoleto& layout) override
    {
        JanelaVisualizacao janela(paginas, layout);
        // exec returns only when the window is closed, which keeps the referenced pages and layout
        // alive while it is in use.
        janela.exec();
    }
};

// Returns the layout as well as the pages because the output still needs its title, printer name
// and kind.
std::unique_ptr<LayoutBoleto> preparado(TTitulo& titulo, PageModel& paginas)
{
    auto layout = criaLayout(escolheLayout(titulo));
    // Filling must come before prepara, which makes the pages from the filled components. An error
    // raised while filling leaves here before any output has been called.
    preenche(titulo, *layout);
    paginas = layout->prepara();
    return layout;
}

} // namespace

SaidaBoleto& saidaPadrao()
{
    // Created at the first call and kept until the program ends, so the returned reference can be
    // held.
    static SaidaDoSistema saida; // stateless
    return saida;
}

void Imprimir(TTitulo& titulo, SaidaBoleto& saida)
{
    PageModel paginas;
    const auto layout = preparado(titulo, paginas);
    // Both arguments are locals of this function, so an output must finish with them before
    // returning and must not keep references.
    saida.imprimir(paginas, *layout);
}

void Visualizar(TTitulo& titulo, SaidaBoleto& saida)
{
    PageModel paginas;
    const auto layout = preparado(titulo, paginas);
    // The same preparation as for printing, so the preview shows the slip as Imprimir would send
    // it.
    saida.visualizar(paginas, *layout);
}

} // namespace boleto::impressao
