/*
 * Raises exceptions inside a guarded block and checks what the user is shown. The fixture installs
 * an application-wide handler that passes the exception to the form's Translate(), so each raised
 * text takes the same path as a failure in an event handler. Showing a form modally blocks, so a
 * test that expects a window arms closeNextModal() before it raises. Once the raise returns, the
 * test reads the recorded window names, the memo and the technical text.
 */
#include "runtime/error_form.h"
#include "runtime/inconsistency_form.h"
#include "runtime/tests/runtime_fixture.h"

#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using namespace quadrel;

namespace {

class ErrorForm : public RuntimeFixture {
protected:
    ErrorForm()
    {
        form_ = platform::ui::Form::create<TF_Erro>();
        F_Erro = form_;
        // The handler captures this and uses form_ at call time, so it must not outlive the
        // fixture.
        platform::ui::Application::instance().setExceptionHandler(
            [this](QObject* sender, const std::exception& error) { form_->Translate(sender, error); });
    }
    ~ErrorForm() override
    {
        // Cleared before the form is deleted, because the handler dereferences form_. The base
        // destructor runs later, so DataModule_Library is still set while the form goes away.
        platform::ui::Application::instance().clearExceptionHandler();
        F_Erro = nullptr;
        delete form_;
    }

    // Closes whatever modal window comes up next, noting its name.
    void closeNextModal()
    {
        // The window is not open yet when this is armed, so the timer polls every 5 ms and fires
        // from the modal window's own event loop. Having form_ as parent disposes of a timer that
        // never met a window.
        auto* timer = new QTimer(form_);
        QObject::connect(timer, &QTimer::timeout, [this, timer] {
            if (auto* modal = QApplication::activeModalWidget()) {
                shownModals_ << modal->objectName();
                modal->close();
                // Deleting the timer directly would destroy it inside its own timeout signal.
                timer->deleteLater();
            }
        });
        timer->start(5);
    }
    // Returns only after the handler has run and any modal window is closed, so expectations can
    // follow directly.
    void raiseInHandler(const std::string& text)
    {
        platform::ui::guarded(nullptr, [&] { throw std::runtime_error(text); });
    }
    // Counts the rows of all companies, not just the current one.
    int inconsistencyRows()
    {
        platform::db::Query query;
        query.setDatabaseName("Data_Base");
        query.setSql("select count(*) n from tolva_fis.inconsistencia_contabilizacao");
        query.open();
        return query.fieldByName("n").asInteger();
    }

    TF_Erro* form_ = nullptr;
    QStringList shownModals_;
    platform::ui::ScopedClipboard clipboard_;
};

TEST_F(ErrorForm, ShowsTheDatabaseMessageAndCopiesItWithTheTechnicalText)
{
    closeNextModal();
    raiseInHandler("UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA");
    EXPECT_EQ(shownModals_, QStringList{"F_Erro"});
    EXPECT_EQ(form_->Memo1->toPlainText(), "Este registro já está cadastrado.");
    EXPECT_EQ(form_->mensagemTecnica(), "UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA");

    // The copied text uses CRLF and leaves two empty lines between the shown message and the
    // technical heading.
    form_->Copiarinformaestcnicas1Click(nullptr);
    EXPECT_EQ(clipboard_.text(), "****** Mensagem Exibida ******\r\n"
                                 "Este registro já está cadastrado.\r\n"
                                 "\r\n"
                                 "\r\n"
                                 "****** Mensagem Técnica ******\r\n"
                                 "UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA\r\n");
}

TEST_F(ErrorForm, AnUnmappedTextShowsWhatTheDatabaseReturns)
{
    closeNextModal();
    raiseInHandler("something nobody mapped");
    EXPECT_EQ(form_->Memo1->toPlainText(),
              "Ocorreu um erro não previsto. Use \"Copiar informações técnicas\" e envie o texto ao suporte.");
    EXPECT_EQ(form_->mensagemTecnica(), "something nobody mapped");
}

TEST_F(ErrorForm, WithoutTheDatabaseTheUserStillSeesTheErrorText)
{
    // With the database detached no message can be looked up, so the memo must hold the fixed
    // lead-in, a line break and the raised text.
    dataModule_->Database1.detach();
    closeNextModal();
    raiseInHandler("falha de gravação");
    EXPECT_EQ(shownModals_, QStringList{"F_Erro"});
    EXPECT_EQ(form_->Memo1->toPlainText(), TF_Erro::kLeadInSemMensagem + "\nfalha de gravação");
    // Only the start is compared, so text appended after the raised message does not matter.
    EXPECT_TRUE(form_->mensagemTecnica().startsWith("falha de gravação"));
}

TEST_F(ErrorForm, TheSilentAbortNeverReachesTheForm)
{
    // No closer is armed here: a modal window would block the test.
    platform::ui::guarded(nullptr, [] { platform::ui::abort(); });
    EXPECT_TRUE(shownModals_.isEmpty());
    EXPECT_TRUE(form_->Memo1->toPlainText().isEmpty());
}

TEST_F(ErrorForm, EnterClosesTheForm)
{
    // Both timers die with the form: a timer left over would fire into a later test's events.
    QTimer::singleShot(0, form_, [this] { QTest::keyClick(form_, Qt::Key_Return); });
    QTimer::singleShot(2000, form_, [this] { form_->close(); }); // keeps a failing test from hanging
    form_->showModal();
    // showModal() would also return after the two-second close(), so returning proves nothing
    // about the key; the modal result is checked as well.
    EXPECT_EQ(form_->modalResult(), platform::ui::mrOk);
}

TEST_F(ErrorForm, AccountingFailureListsTheInconsistenciesAndClearsThem)
{
    session_.setCurrentCompany(1);
    closeNextModal();
    // The marker stands in the middle of the text, so it has to be recognised there and not only
    // at the start.
    raiseInHandler("ORA-20001: CTB_ONLINE falha na contabilização");
    EXPECT_EQ(shownModals_, QStringList{"F_ProcessarContabilizacaoInconsistencia"});
    EXPECT_EQ(inconsistencyRows(), 0) << "the clearing block always runs";
    EXPECT_TRUE(form_->Memo1->toPlainText().isEmpty()) << "the error form itself stays hidden";
    // A deferred delete waits for an event loop, and none is running here. Without this call the
    // pointer could still be set although the release was already requested.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull()) << "the list is released";
}

TEST_F(ErrorForm, AccountingFailureWithoutInconsistenciesShowsNothing)
{
    // The clearing procedure leaves a mark, so that its run can be seen on an empty table.
    exec("update quadrel_routines set body = 'insert into tolva.nls_sessao (parametro, valor) values (''ZERADA'', ''S'')'"
         " where name = 'TOLVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA'");
    // The handle is taken before detach() so that the same host session can be attached again.
    auto handle = session_.handle();
    dataModule_->Database1.detach();
    dataModule_->Database1.attach(handle);
    session_.setCurrentCompany(3);

    // Unlike the previous test, no closer is armed, since no window is expected for this company.
    raiseInHandler("CTB_ONLINE");

    EXPECT_TRUE(shownModals_.isEmpty());
    platform::db::Query mark;
    mark.setDatabaseName("Data_Base");
    mark.setSql("select count(*) n from tolva.nls_sessao where parametro = 'ZERADA'");
    mark.open();
    // A count of 1 shows that the block ran, and that it ran once.
    EXPECT_EQ(mark.fieldByName("n").asInteger(), 1) << "the clearing block runs without rows too";
}

// The marker is matched case-sensitively: the same letters in lower case go to the ordinary error
// form.
TEST_F(ErrorForm, LowerCaseAccountingMarkerIsAnOrdinaryError)
{
    closeNextModal();
    raiseInHandler("ctb_online");
    EXPECT_EQ(shownModals_, QStringList{"F_Erro"});
    EXPECT_EQ(form_->mensagemTecnica(), "ctb_online");
}

} // namespace
