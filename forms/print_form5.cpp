/*
 * Gives report forms their tool bar, their translated captions and one guarded route from a button
 * to its report. A click goes through ChamaVisualizaFilho or ChamaImprimeFilho into runGuarded,
 * which calls the stored event, and that event by default calls the virtual click method. Both
 * routes share the flag BotaoClicado, so one report at a time can run from a form. Preview can
 * then show a report in a TF_Preview that lives just for that call.
 */
#include "forms/print_form5.h"

#include "forms/enter_key.h"
#include "forms/preview.h"
#include "forms/release_on_exit.h"
#include "forms/tool_panel.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/language.h"
#include "platform/ui/messages.h"
#include "runtime/data_module.h"
#include "runtime/library_globals.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace quadrel {

namespace {
// Languages count from 1 in the order of the lists in addTranslations: Portuguese, Spanish,
// English.
constexpr int kSpanish = 2;
}

TF_Print_Form5::TF_Print_Form5(QWidget* owner)
    : platform::ui::Form(owner)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(clientArea_, 1);

    const ToolPanel panel = buildToolPanel(this, layout);
    Panel_ToolBar = panel.Panel_ToolBar;
    Bevel_Panel = panel.Bevel_Panel;
    Panel_TopToolBar = panel.Panel_TopToolBar;
    ToolBar1 = panel.ToolBar1;
    B_Visualiza = addSpeedButton(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                 QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = addSpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir o relatório"));
    B_Exportar = addSpeedButton(ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                QStringLiteral("Exportar"));
    // This button and B_Envia start hidden and have no click handler here; a descendant that shows
    // one must connect it.
    B_Exportar->setVisible(false);
    B_Envia = addSpeedButton(ToolBar1, QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                             QStringLiteral("Enviar E-mail"));
    B_Envia->setVisible(false);
    B_Sair = addSpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                            QStringLiteral("Fechar a janela"));
    ToolButton1 = addToolBarDivider(ToolBar1, QStringLiteral("ToolButton1"), 8);

    // The virtual call is resolved at click time, so overriding the method is enough. Assigning
    // another function to the event bypasses the method altogether.
    EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
    // Connects the guard, not the report handler itself; a direct connection would let a second
    // click start a report inside a running one.
    platform::ui::connectGuarded(B_Visualiza, &QToolButton::clicked, this,
                                 [this] { ChamaVisualizaFilho(B_Visualiza); });
    platform::ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { ChamaImprimeFilho(B_Imprime); });
    platform::ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(B_Sair); });

    siLang_F_Print_Form5 = new platform::ui::Translator(this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    // Comes last because the translator is given pointers to the buttons, which must exist by
    // then.
    addTranslations();
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::addTranslations()
{
    platform::ui::Translator& texts = *siLang_F_Print_Form5;
    texts.add(this, "windowTitle", {"Relatorio", "Reporte", "Report"});
    texts.add(B_Visualiza, "text", {"&Visualiza", "&Ver", "&View"});
    texts.add(B_Imprime, "text", {"&Imprime", "&Imprime", "&Print"});
    texts.add(B_Envia, "text", {"&Envia", "&Envia", "&Send"});
    texts.add(B_Sair, "text", {"&Sair", "&Salir", "E&xit"});
    texts.add(B_Visualiza, "toolTip",
              {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
    texts.add(B_Imprime, "toolTip", {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    texts.add(B_Envia, "toolTip", {"Enviar E-mail", "Enviar correo", "Send E-mail"});
    texts.add(B_Sair, "toolTip", {"Fechar a janela", "Cierre la ventana", "Close the window"});
    // The standard message boxes speak Spanish in Spanish; Portuguese and English keep the
    // platform's English texts.
    texts.addApplier([](int language) {
        // Starts from the default texts on each language change, so switching from Spanish to
        // another language brings the defaults back.
        platform::ui::MessageDialogTexts dialogTexts;
        if (language == kSpanish) {
            dialogTexts.warning = QStringLiteral("Advertencia");
            dialogTexts.information = QStringLiteral("Información");
            dialogTexts.confirm = QStringLiteral("Confirmar");
            dialogTexts.yes = QStringLiteral("&Sí");
            dialogTexts.cancel = QStringLiteral("Cancelar");
        }
        platform::ui::setMessageDialogTexts(dialogTexts);
    });
    // The data module exists before any report form; its dispatcher carries the language.
    if (DataModule_Library)
        texts.linkTo(DataModule_Library->siLangDispatcher_Main);
}

QPrintDialog* TF_Print_Form5::PrintDialog1()
{
    // Created on first use and owned by the form; later calls return the same dialog.
    if (!printDialog_) {
        printDialog_ = new QPrintDialog(this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
        printDialog_->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return printDialog_;
}

void TF_Print_Form5::FormCreate(QObject*)
{
    // Waiting events are handled first, so the flag is cleared after whatever they do.
    platform::ui::Application::instance().processMessages();
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& Key)
{
    handleEnterKey(*this, Key, TableViewEnter::MovesOn);
}

// Does nothing by default: without an override or a replaced event, the click passes the guard and
// ends.
void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*)
{
    close();
}

// Closes the form directly, so an override of B_SairClick does not run on this path.
void TF_Print_Form5::ToolButton6Click(QObject*)
{
    close();
}

void TF_Print_Form5::B_ConfiguraClick(QObject*)
{
    PrintDialog1()->exec();
}

void TF_Print_Form5::formCreate()
{
    FormCreate(this);
}

void TF_Print_Form5::formShow()
{
    FormShow(this);
}

void TF_Print_Form5::formKeyPress(QChar& key)
{
    FormKeyPress(this, key);
}

// The order matters: the focus is removed, a nested click is refused, and only then is the flag
// set and the handler run.
void TF_Print_Form5::runGuarded(const std::function<void(QObject*)>& handler, QObject* Sender)
{
    // The control being edited loses the focus first, so its exit handling runs before the report
    // reads the filters. A toolbar click may not move the focus by itself.
    setActiveControl(nullptr);
    // abort leaves by an exception before clearFlag exists, so a refused click cannot clear the
    // flag of the handler still running.
    if (BotaoClicado)
        platform::ui::abort();
    BotaoClicado = true;
    // The destructor clears the flag on return and on an exception alike; without it one failed
    // report would block both buttons from then on.
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clearFlag{BotaoClicado};
    // An event set to empty is skipped, as calling an empty std::function throws.
    if (handler)
        handler(Sender);
}

void TF_Print_Form5::ChamaVisualizaFilho(QObject* Sender)
{
    runGuarded(EventoVisualizaFilho, Sender);
}

void TF_Print_Form5::ChamaImprimeFilho(QObject* Sender)
{
    runGuarded(EventoImprimeFilho, Sender);
}

void TF_Print_Form5::Preview(QObject*, platform::report::Report& Report)
{
    F_Preview = platform::ui::Form::create<TF_Preview>();
    // Execute is called through this local pointer, so it does not depend on the global while the
    // window is open.
    TF_Preview* preview = F_Preview;
    // Declared before Execute so that the preview is released both when the window closes and when
    // rendering fails.
    ReleaseOnExit<TF_Preview> release(F_Preview);
    preview->Execute(Report);
}

} // namespace quadrel
