/*
 * Turns an exception into what the user sees. Translate first looks for the accounting marker;
 * without it, the exception's text goes to the database, which supplies the message for the memo,
 * and the form is shown modally. With the marker, this form stays hidden: the inconsistencies are
 * recorded, listed in their own form and then cleared. The raw text is kept in sMensagemTecnica,
 * where the copy command picks it up.
 */
#include "runtime/error_form.h"

#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "runtime/inconsistency_form.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

namespace quadrel {

const QString TF_Erro::kLeadInSemMensagem = QStringLiteral("Ocorreu um erro inesperado:");

namespace {
constexpr auto kCtbOnline = "CTB_ONLINE";

// Runs one PL/SQL block on a query of its own. Failures are not caught here, so the caller decides
// what still has to be cleaned up.
void runBlock(const QString& block)
{
    platform::db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(block);
    query.execSql();
}
} // namespace

TF_Erro::TF_Erro(QWidget* owner)
    : Form(owner)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Image1 covers the whole form, so it has to be created first: later siblings stack above it.
    // Created last, it would lie over the icon, the memo and the button.
    Image1->setGeometry(0, 0, 479, 208);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 16, 48, 48);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setGeometry(80, 16, 383, 140);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setGeometry(383, 168, 80, 28);
    platform::ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this,
                                 [this] { SpeedButton1Click(SpeedButton1); });

    // The menu belongs to the form so that its shortcuts (Enter closes) work anywhere on it;
    // it opens as the memo's context menu.
    PopupMenu1 = new platform::ui::PopupMenu(this, platform::ui::PopupMenu::Attach::ShortcutsOnly);
    // Replaces the text widget's built-in context menu with PopupMenu1. The requested position is
    // relative to the memo and must be mapped to the screen.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
    PopupMenu1->addItem(QStringLiteral("Copiarinformaestcnicas1"), QStringLiteral("Copiar informações técnicas"),
                        QKeySequence(), [this](QObject* sender) { Copiarinformaestcnicas1Click(sender); });
    PopupMenu1->addItem(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return),
                        [this](QObject* sender) { SpeedButton1Click(sender); });
}

QString TF_Erro::memoText() const
{
    // The widget separates lines with a bare LF. "a" and "b" on two lines become "a", CR LF, "b",
    // CR LF; an empty memo yields a single CR LF.
    return Memo1->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TF_Erro::SpeedButton1Click(QObject*)
{
    setModalResult(platform::ui::mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*)
{
    // memoText already ends in CR LF and the join adds another, so together with the empty entry
    // two blank lines separate the message from the second heading.
    const QStringList lines = {
        QStringLiteral("****** Mensagem Exibida ******"),
        memoText(),
        QString(),
        QStringLiteral("****** Mensagem Técnica ******"),
        sMensagemTecnica,
    };
    platform::ui::setClipboardText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TF_Erro::mostraMensagem(const QString& text)
{
    QString shown = text;
    // Reduces line ends to the bare LF that memoText later expands, so a CR LF from the database
    // survives the round trip as one line break.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Memo1->setPlainText(shown);
}

void TF_Erro::Translate(QObject*, const std::exception& E)
{
    const QString text = QString::fromUtf8(E.what());
    // Tested before anything is stored: an accounting failure leaves the memo and sMensagemTecnica
    // as they were. The match is case-sensitive and may be anywhere in the text.
    if (text.contains(QLatin1String(kCtbOnline), Qt::CaseSensitive)) {
        trataContabilizacao();
        return;
    }

    // Set before the lookup, so the copy command has the original text whatever the database
    // answers.
    sMensagemTecnica = text;
    try {
        platform::db::Query query(this);
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(QStringLiteral("select tolva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // Bound as a parameter named "1", so quotes inside the error text need no escaping.
        query.paramByName(QStringLiteral("1")).setAsString(text);
        query.open();
        mostraMensagem(query.fieldByName(QStringLiteral("mensagem")).asString());
    } catch (const std::exception& lookupFailure) {
        // The database could not say what to show (it may be unreachable): the user
        // still gets the error's own text, and support gets both.
        mostraMensagem(kLeadInSemMensagem + QLatin1Char('\n') + text);
        // Replaces the value stored above: first the original error, then on the next line the
        // reason the lookup failed.
        sMensagemTecnica = text + QStringLiteral("\r\n") + QString::fromUtf8(lookupFailure.what());
    }
    // Outside the try block, so an exception raised while the form is open is not taken for a
    // failed lookup.
    showModal();
}

// Records, lists and clears, in that order. If the recording itself throws, nothing is listed or
// cleared and the exception leaves through Translate.
void TF_Erro::trataContabilizacao()
{
    runBlock(QStringLiteral("BEGIN") + QStringLiteral("  TOLVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
             QStringLiteral("END;"));

    // Shared by the normal and the failing path. The pointer is tested because creating the form
    // may have thrown before it was assigned.
    const auto clearInconsistencies = [] {
        if (F_ProcessarContabilizacaoInconsistencia)
            F_ProcessarContabilizacaoInconsistencia->release();
        runBlock(QStringLiteral("BEGIN") + QStringLiteral("  TOLVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                 QStringLiteral("  DELETE TOLVA_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    };
    try {
        F_ProcessarContabilizacaoInconsistencia = platform::ui::Form::create<TF_ProcessarContabilizacaoInconsistencia>(
            platform::ui::Application::instance().owner());
        auto* form = F_ProcessarContabilizacaoInconsistencia.data();
        // The form's constructor has already opened the query, so it is closed first to make open
        // read the rows anew. The grid follows only through refreshGrid.
        form->Q_Inconsistencia->close();
        form->Q_Inconsistencia->open();
        form->refreshGrid();
        // With no rows the form is never shown, but it is still released and the records are still
        // cleared.
        if (!form->Q_Inconsistencia->isEmpty())
            form->showModal();
    } catch (...) {
        // Clears before passing the exception on. Should the clearing throw as well, its exception
        // replaces the original one.
        clearInconsistencies();
        throw;
    }
    clearInconsistencies();
}

} // namespace quadrel
