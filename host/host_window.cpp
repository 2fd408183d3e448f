/*
 * Builds a window whose buttons drive each loaded plug-in by hand, with a log of the outcome. The
 * constructor opens the session, loads the libraries in the order given and adds buttons according
 * to what each one exports. Clicks go through run, which turns an exception into a log line. The
 * mirror window, its printer and the preview box are created once and shared by the libraries that
 * offer the mirrors.
 */
#include "host/host_window.h"

#include "host/espelho_demo.h"
#include "host/espelho_nota_saida.h"
#include "platform/gridprint/qt_grid_output.h"
#include "platform/widgets/print_dialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

namespace {
// A library gets a button only for the names it exports. The lambdas keep these pointers, which is
// fine because string literals last as long as the program.
const char* const kReportEntries[] = {
    "Ex_F_RFaturamentoBrutoGratificacaoMotorista",
    "Ex_F_RConferenciaInventario",
};
}

HostWindow::HostWindow(const HostOptions& options)
    : options_(options)
    , sample_(options.databaseFolder)
    , session_(sample_)
{
    setWindowTitle(QStringLiteral("Quadrel — host de testes"));
    resize(760, 420);
    auto* layout = new QHBoxLayout(this);
    buttons_ = new QVBoxLayout;
    layout->addLayout(buttons_);
    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    layout->addWidget(log_, 1);

    session_.setCurrentCompany(options_.company);
    modal_ = new QCheckBox(QStringLiteral("Modal"), this);
    modal_->setChecked(true);
    buttons_->addWidget(modal_);
    for (const QString& path : options_.libraryPaths) {
        // Held by pointer so that a library keeps its address when the vector grows; the buttons
        // capture a reference to it. A library that can't be loaded throws here and the window is
        // not built.
        libraries_.push_back(std::make_unique<PluginLibrary>(path));
        log(QStringLiteral("Biblioteca carregada: %1").arg(path));
        addLibraryButtons(*libraries_.back());
    }
    buttons_->addStretch();
}

// Defined here, where TF_Espelho_Nota_Saida is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
HostWindow::~HostWindow() = default;

void HostWindow::addLibraryButtons(PluginLibrary& library)
{
    const QString name = QFileInfo(library.path()).baseName();
    auto* caption = new QLabel(name, this);
    buttons_->addWidget(caption);
    addButton(QStringLiteral("DBSync"), [this, &library] {
        // Rows first, then the handle, since the library reads the session it is given during
        // DBSync. handle is a named variable because dbSync takes a non-const reference.
        session_.writeSessionParameters(HostSession::defaultParameters(sample_, options_.language, options_.company));
        auto handle = session_.handle();
        library.dbSync(handle);
        log(QStringLiteral("DBSync: idioma %1").arg(library.diagnostics(QStringLiteral("language"))));
    });
    for (const char* entry : kReportEntries)
        if (library.hasExport(entry))
            addButton(QString::fromLatin1(entry), [this, &library, entry] { library.callReport(entry, modal_->isChecked()); });
    addButton(QStringLiteral("Provocar erro"), [&library] {
        library.diagnostics(QStringLiteral("raise:UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA"));
    });
    // This one export stands for the whole set of mirrors; the entry of each firm is looked up on
    // the click, and a failure there reaches the log through run.
    if (library.hasExport("ex_impressao_nota_espelho_cordalis"))
        addMirrorButtons(library);
    addButton(QStringLiteral("LibExit"), [this, &library] {
        library.libExit();
        log(QStringLiteral("LibExit: %1").arg(library.diagnostics(QStringLiteral("globals"))));
    });
}

// One button a firm: its demo invoices through the host's invoice-mirror window and the
// library's entry point, on the printer or in the preview.
void HostWindow::addMirrorButtons(PluginLibrary& library)
{
    // Made for the first library with mirrors and reused afterwards, so a second such library adds
    // its buttons without another preview box.
    if (!espelho_) {
        espelho_ = std::make_unique<TF_Espelho_Nota_Saida>(session_.database().databaseName());
        espelho_->printer().setOutput(std::make_shared<platform::gridprint::PrinterOutput>(printer_, this));
        // Dialog and output use the same printer_, so what the user picks in the dialog applies to
        // the print that follows.
        espelho_->setPrintDialog([this] { return platform::widgets::askForPrinter(printer_, 0, this); });
        preview_ = new QCheckBox(QStringLiteral("Visualizar espelho"), this);
        preview_->setChecked(true);
        buttons_->addWidget(preview_);
    }
    for (const EspelhoDemo& demo : espelhosDemo()) {
        // demo is copied, so the button doesn't depend on the list outliving the loop.
        addButton(QStringLiteral("Espelho ") + demo.firma, [this, demo, &library] {
            const QuadrelEspelhoEntry entrada = library.resolveEspelho(demo.exportacao);
            espelho_->printer().setPreview(preview_->isChecked());
            chamaEspelho(session_, *espelho_, demo, entrada, [this, demo](const QString& erro) {
                log(QStringLiteral("Espelho %1 não impresso: %2").arg(demo.firma, erro));
            });
            // Puts back the company chosen at start, so the next click doesn't run under one set
            // for this invoice.
            session_.setCurrentCompany(options_.company);
        });
    }
}

void HostWindow::addButton(const QString& caption, std::function<void()> action)
{
    auto* button = new QPushButton(caption, this);
    buttons_->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, caption, action] { run(caption, action); });
}

// Qt doesn't support exceptions leaving a slot, so they are stopped here and the window stays
// usable after a failed action.
void HostWindow::run(const QString& what, const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        log(QStringLiteral("%1 falhou: %2").arg(what, QString::fromUtf8(error.what())));
    }
}

void HostWindow::log(const QString& line)
{
    log_->appendPlainText(line);
}

} // namespace host
