/*
 * Shows a rendered report in a modal window and lets the user page, zoom and print it. Execute
 * hands the page model to the viewer, and the viewer's signals then keep the page box and the
 * status line up to date. Control runs the other way too: buttons, menu entries, the zoom list and
 * keys typed in the page box all act on the viewer. Printing uses the same page model, after
 * choosePrinter has supplied a printer and a range.
 */
#include "forms/preview.h"

#include "forms/num_edit.h"
#include "forms/tool_panel.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/widgets/print_dialog.h"
#include "platform/widgets/report_viewer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quadrel {

// Points to the preview that TF_Print_Form5::Preview creates for one showing; this class never
// sets it itself.
TF_Preview* F_Preview = nullptr;

namespace {

QToolButton* pagingButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // Clicking a paging button leaves the focus where it is. Otherwise the click would take it
    // from the page box, whose exit handler jumps to the typed page before the button moves on.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TF_Preview::TF_Preview(QWidget* owner)
    : platform::ui::Form(owner)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowState(Qt::WindowMaximized);
    resize(900, 700);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const ToolPanel panel = buildToolPanel(this, layout);
    QFrame* bar = panel.ToolBar1;
    B_Sair = addSpeedButton(bar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = addSpeedButton(bar, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir o relatório"));

    auto* paging = new QWidget(bar);
    auto* pagingLayout = new QHBoxLayout(paging);
    pagingLayout->setContentsMargins(8, 0, 8, 0);
    pagingLayout->addWidget(new QLabel(QStringLiteral("Paginação"), paging));
    SpeedButton3 = pagingButton(paging, QStringLiteral("SpeedButton3"), QStringLiteral("|<"),
                                QStringLiteral("Primeira página"));
    SpeedButton4 = pagingButton(paging, QStringLiteral("SpeedButton4"), QStringLiteral("<"),
                                QStringLiteral("Página anterior"));
    NumEdit1 = new TNumEdit(paging);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    NumEdit1->setMaximumWidth(70);
    SpeedButton5 = pagingButton(paging, QStringLiteral("SpeedButton5"), QStringLiteral(">"),
                                QStringLiteral("Próxima página"));
    SpeedButton6 = pagingButton(paging, QStringLiteral("SpeedButton6"), QStringLiteral(">|"),
                                QStringLiteral("Última página"));
    // The order of this list is the order on screen: the page box stands between the previous and
    // next buttons.
    for (QWidget* control : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                             static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                             static_cast<QWidget*>(SpeedButton6)})
        pagingLayout->addWidget(control);
    pagingLayout->addWidget(new QLabel(QStringLiteral("Zoom"), paging));
    AdrockComboBox1 = new QComboBox(paging);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setEditable(false);
    // AdrockComboBox1Change compares the first three texts literally, so a changed caption must be
    // changed there as well. Entries ending in % are parsed, so another percentage needs only an
    // entry here.
    AdrockComboBox1->addItems({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%",
                               "100%", "150%"});
    pagingLayout->addWidget(AdrockComboBox1);
    // Index count - 1 puts the paging group in front of the bar's last layout item: with 5 items
    // it goes in at index 4 and the old last item moves to 5. The cast relies on buildToolPanel
    // giving the bar a QHBoxLayout.
    static_cast<QHBoxLayout*>(bar->layout())->insertWidget(bar->layout()->count() - 1, paging);

    ppViewer1 = new platform::widgets::ReportViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(ppViewer1, 1);
    L_Status = new QLabel(QStringLiteral("..."), this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFixedHeight(15);
    layout->addWidget(L_Status);

    using platform::ui::connectGuarded;
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(B_Sair); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(B_Imprime); });
    connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { ppViewer1->firstPage(); });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { ppViewer1->priorPage(); });
    connectGuarded(SpeedButton5, &QToolButton::clicked, this, [this] { ppViewer1->nextPage(); });
    connectGuarded(SpeedButton6, &QToolButton::clicked, this, [this] { ppViewer1->lastPage(); });
    connectGuarded(NumEdit1, &TNumEdit::entered, this, [this] { NumEdit1Enter(NumEdit1); });
    connectGuarded(NumEdit1, &TNumEdit::exited, this, [this] { NumEdit1Exit(NumEdit1); });
    connectGuarded(NumEdit1, &TNumEdit::keyDown, this,
                   [this](int key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(NumEdit1, key, shift); });
    // activated fires only when the user chooses an entry, even the current one again. The
    // setCurrentIndex in formShow therefore does not run the handler, which would move the focus
    // to the page box.
    connectGuarded(AdrockComboBox1, &QComboBox::activated, this,
                   [this] { AdrockComboBox1Change(AdrockComboBox1); });
    connectGuarded(ppViewer1, &platform::widgets::ReportViewer::pageChanged, this,
                   [this] { ppViewer1PageChange(ppViewer1); });
    connectGuarded(ppViewer1, &platform::widgets::ReportViewer::statusChanged, this,
                   [this] { ppViewer1StatusChange(ppViewer1); });

    PopupMenu1 = new platform::ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Goes through the button's click, so menu and button share one guarded path, and a disabled
    // button would block the menu entry too.
    PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(QStringLiteral("Ctrl+P")),
                        [this](QObject*) { B_Imprime->click(); });
    PopupMenu1->addSeparator();
    PopupMenu1->addItem(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                        QKeySequence(QStringLiteral("Ctrl+G")), [this](QObject*) { NumEdit1->setFocus(); });
    PopupMenu1->addItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(QStringLiteral("Ctrl+Z")),
                        [this](QObject*) { AdrockComboBox1->setFocus(); });
    PopupMenu1->addSeparator();
    PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape),
                        [this](QObject*) { B_Sair->click(); });

    // The default chooser; it can be replaced after construction. The range is written only when
    // the user accepts, and QPrinter reports 0 and 0 when no range was set.
    choosePrinter = [this](QPrinter& printer, int& fromPage, int& toPage) {
        if (!platform::widgets::askForPrinter(printer, ppViewer1->pageCount(), this))
            return false;
        fromPage = printer.fromPage();
        toPage = printer.toPage();
        return true;
    };
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::Execute(platform::report::Report& Report)
{
    // The whole report is rendered before the window appears, so an error while rendering reaches
    // the caller with nothing shown.
    Execute(Report.render());
}

void TF_Preview::Execute(platform::report::PageModel pages)
{
    // The pages must be in the viewer first, because showModal returns only when the form is
    // closed.
    ppViewer1->setPages(std::move(pages));
    showModal();
}

void TF_Preview::formShow()
{
    // Reset at every showing, so the flag tells only of the current one.
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0); // the viewer already starts at page width
    ppViewer1->setFocus(); // the page box generates the report only once the user goes to it
}

void TF_Preview::B_SairClick(QObject*)
{
    close();
}

void TF_Preview::B_ImprimeClick(QObject*)
{
    printPages();
}

void TF_Preview::printPages()
{
    // With no pages the user is not asked for a printer at all.
    if (ppViewer1->pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    int fromPage = 0;
    int toPage = 0;
    // An empty choosePrinter counts as a cancel; calling it would throw std::bad_function_call.
    if (!choosePrinter || !choosePrinter(printer, fromPage, toPage))
        return;
    // Prints the model the viewer holds, so the paper shows the same pages as the screen and
    // nothing is rendered again.
    platform::report::print(ppViewer1->pages(), printer, fromPage, toPage);
}

void TF_Preview::NumEdit1Enter(QObject*)
{
    // The page model holds the whole report from the start; the box only notes it.
    Executed = true;
}

void TF_Preview::NumEdit1Exit(QObject*)
{
    // The box value is cut to a whole number, and the range is left to gotoPage.
    ppViewer1->gotoPage(int(NumEdit1->Value()));
}

// Lets the user scroll and page the viewer while the focus stays in the page box. Keys not listed
// here do nothing in the viewer.
void TF_Preview::NumEdit1KeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift)
{
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    // The keypad flag is masked out, so Ctrl+End on the numeric keypad also counts as Ctrl alone.
    // Ctrl+Shift+End does not, and only scrolls to the bottom of the page.
    const bool ctrlOnly = (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(Sender);
        break;
    case Qt::Key_PageUp:
        // At the top edge the key turns to the previous page and shows its bottom, so reading goes
        // on upwards. Elsewhere it scrolls ten steps, and setValue stops at the edge: with a step
        // of 20, 150 goes to 0 rather than -50, and only the next press turns the page.
        if (vertical->value() == 0) {
            ppViewer1->priorPage();
            vertical->setValue(vertical->maximum());
        } else {
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        }
        break;
    case Qt::Key_PageDown:
        // Mirrors PageUp: the bottom edge leads to the top of the next page. If the page fits the
        // window, the maximum is 0 and each press turns a page.
        if (vertical->value() == vertical->maximum()) {
            ppViewer1->nextPage();
            vertical->setValue(0);
        } else {
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        }
        break;
    case Qt::Key_End:
        if (ctrlOnly)
            ppViewer1->lastPage();
        else
            vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Home:
        if (ctrlOnly)
            ppViewer1->firstPage();
        else
            vertical->setValue(0);
        break;
    case Qt::Key_Left:
        // The arrow keys never turn the page; QScrollBar keeps the value within its range.
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        break;
    default:
        break;
    }
}

void TF_Preview::AdrockComboBox1Change(QObject*)
{
    using Zoom = platform::widgets::ReportViewer::ZoomSetting;
    const QString choice = AdrockComboBox1->currentText();
    if (choice == QStringLiteral("Largura da Página")) {
        ppViewer1->setZoomSetting(Zoom::PageWidth);
    } else if (choice == QStringLiteral("Página Inteira")) {
        ppViewer1->setZoomSetting(Zoom::WholePage);
    } else if (choice == QLatin1String("Tamanho Normal")) {
        // Gives the same zoom as the entry "100%".
        ppViewer1->setZoomPercentage(100);
    } else if (choice.endsWith(QLatin1Char('%'))) {
        bool ok = false;
        // "150%" loses its last character and becomes 150. A text that is not a number leaves the
        // zoom as it is.
        const int percentage = choice.chopped(1).toInt(&ok);
        if (ok)
            ppViewer1->setZoomPercentage(percentage);
    }
    // The focus goes to the page box after any choice, so the scroll keys work at once instead of
    // changing the zoom entry.
    NumEdit1->setFocus();
}

void TF_Preview::ppViewer1PageChange(QObject*)
{
    // Without this the box would keep an old number, and leaving it would jump back there. After
    // paging from 1 to 5, leaving the box must go to 5.
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject*)
{
    L_Status->setText(ppViewer1->statusText());
}

} // namespace quadrel
