/*
 * Collects the filters for a gross-billing report, runs the query for the chosen mode and sends
 * the result to a preview, a printer or a PDF file. Leaving a code edit looks the code up and
 * writes its description beside it; the search buttons and F3 fill the same edits and then run the
 * same lookup. Preview and print share one handler, which checks the period, binds the filters,
 * opens the query and feeds the matching layout. The period must be checked before a search or a
 * report, and a failed check ends the whole handler through abort(). Code 0 stands for no
 * restriction in the settlement and driver edits.
 */
#include "reports/gratificacao/rfaturamento_bruto_gratificacao_motorista.h"

#include "forms/num_edit.h"
#include "forms/pesquisa_global5.h"
#include "forms/preview.h"
#include "forms/release_on_exit.h"
#include "forms/report_controls.h"
#include "forms/report_output.h"
#include "platform/db/query.h"
#include "platform/report/components.h"
#include "platform/report/output.h"
#include "platform/report/query_pipeline.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "platform/widgets/print_dialog.h"
#include "platform/widgets/date_edit.h"
#include "reports/gratificacao/gratificacao_layouts.h"
#include "reports/gratificacao/gratificacao_sql.h"
#include "reports/gratificacao/gratificacao_textos.h"
#include "runtime/form_showing.h"
#include "runtime/library_globals.h"
#include "runtime/session_routines.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QToolButton>

namespace quadrel {

// Null until AbreRFaturamentoBrutoGratificacaoMotorista() stores a form here.
TF_RFaturamentoBrutoGratificacaoMotorista* F_RFaturamentoBrutoGratificacaoMotorista = nullptr;

namespace {

// Used by the short-lived lookup queries of the two exit handlers; the three lasting queries are
// made by newReportQuery() instead.
const QString kDataBase = QStringLiteral("Data_Base");
// Shown for code 0, and also after a failed lookup. The two differ only in gender: kTodas goes
// with the settlement, kTodos with the driver.
const QString kTodas = QStringLiteral("<Todas>");
const QString kTodos = QStringLiteral("<Todos>");

// A missing date clears the parameter instead of sending a made-up day. The settlement lookup
// depends on this, because it can run before a period has been typed.
void bindDate(platform::db::Param& param, const std::optional<platform::fmt::DateTime>& date)
{
    if (date)
        param.setAsDateTime(*date);
    else
        param.clear();
}

// Passes the calendar day without a time of day, so a time zone cannot shift it. For example,
// 04/11/2018 has no midnight in America/Sao_Paulo, yet it is still bound as 4 November. A missing
// date becomes an invalid QVariant.
QVariant dateValue(const std::optional<platform::fmt::DateTime>& date)
{
    return date ? QVariant(date->date()) : QVariant();
}

} // namespace

// The order matters: buildControls() fills the widget pointers that the connections below use, and
// these are null before it runs. The queries only receive their SQL here; the company query opens
// in FormShow() and the report queries in B_ImprimeClick().
TF_RFaturamentoBrutoGratificacaoMotorista::TF_RFaturamentoBrutoGratificacaoMotorista(QWidget* owner)
    : TF_Print_Form5(owner)
    , ppRelatorio(std::make_unique<gratificacao::LayoutAnalitico>())
    , ppRelarorioSintetico(std::make_unique<gratificacao::LayoutSintetico>())
{
    setObjectName(QStringLiteral("F_RFaturamentoBrutoGratificacaoMotorista"));
    setWindowTitle(QStringLiteral("Relatório de Faturamento Bruto para Gratificação"));

    qryEmpresa = newReportQuery(this, QStringLiteral("qryEmpresa"));
    qryEmpresa->setSql(gratificacao::sqlEmpresas());
    qryRelatorio = newReportQuery(this, QStringLiteral("qryRelatorio"));
    qryRelatorio->setSql(gratificacao::sqlAnalitico());
    qryRelatorioSintetico = newReportQuery(this, QStringLiteral("qryRelatorioSintetico"));
    qryRelatorioSintetico->setSql(gratificacao::sqlSintetico());

    buildControls();

    using platform::ui::connectGuarded;
    // Both base-class events lead to one handler, so the sender has to be passed on: imprime()
    // compares it with B_Visualiza to tell a preview from a print.
    EventoVisualizaFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
    EventoImprimeFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
    connectGuarded(btnMotorista, &QToolButton::clicked, this, [this] { btnMotoristaClick(btnMotorista); });
    connectGuarded(BtnApuracao, &QToolButton::clicked, this, [this] { BtnApuracaoClick(BtnApuracao); });
    connectGuarded(edtMotorista, &TNumEdit::exited, this, [this] { edtMotoristaExit(edtMotorista); });
    connectGuarded(EdtApuracao, &TNumEdit::exited, this, [this] { EdtApuracaoExit(EdtApuracao); });
    connectGuarded(edtMotorista, &TNumEdit::keyDown, this,
                   [this](int key, Qt::KeyboardModifiers shift) { edtMotoristaKeyDown(edtMotorista, key, shift); });
    connectGuarded(EdtApuracao, &TNumEdit::keyDown, this,
                   [this](int key, Qt::KeyboardModifiers shift) { EdtApuracaoKeyDown(EdtApuracao, key, shift); });
    connectGuarded(this, &QDialog::finished, this, [this] { FormClose(this); });

    // Each layout loads its own logo just before it prints. The callback captures this, so it must
    // not be called once the form is gone.
    ppRelatorio->report.beforePrint = [this](platform::report::Report&) {
        platform::ui::guarded(this, [this] { ppRelatorioBeforePrint(this); });
    };
    ppRelarorioSintetico->report.beforePrint = [this](platform::report::Report&) {
        platform::ui::guarded(this, [this] { ppRelarorioSinteticoBeforePrint(this); });
    };
}

// Defined here because the header only forward-declares the two layout classes, and unique_ptr
// needs the complete types to delete them.
TF_RFaturamentoBrutoGratificacaoMotorista::~TF_RFaturamentoBrutoGratificacaoMotorista() = default;

void TF_RFaturamentoBrutoGratificacaoMotorista::buildControls()
{
    auto* grid = new QGridLayout(clientArea());
    // Index of the grid row being filled. caption() reads it by reference, and the last widget of
    // each row advances it, so a caption must be added before its row's last widget. Empresa takes
    // row 0 and Modo row 4.
    int row = 0;
    auto caption = [&](const QString& text) {
        auto* label = new QLabel(text, clientArea());
        grid->addWidget(label, row, 0, Qt::AlignRight);
        return label;
    };

    caption(QStringLiteral("Empresa"));
    cmbEmpresa = new QComboBox(clientArea());
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    grid->addWidget(cmbEmpresa, row++, 1, 1, 3);

    caption(QStringLiteral("Período"));
    auto* period = new QHBoxLayout;
    edtDataInicial = new platform::widgets::DateEdit(clientArea());
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new platform::widgets::DateEdit(clientArea());
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    period->addWidget(edtDataInicial);
    period->addWidget(new QLabel(QStringLiteral("à"), clientArea()));
    period->addWidget(edtDataFinal);
    period->addStretch();
    grid->addLayout(period, row++, 1, 1, 3);

    caption(QStringLiteral("Apuração"));
    EdtApuracao = newCodeEdit(clientArea(), QStringLiteral("EdtApuracao"), true);
    BtnApuracao = newSearchButton(clientArea(), QStringLiteral("BtnApuracao"));
    lblApuracao = new QLabel(kTodas, clientArea());
    lblApuracao->setObjectName(QStringLiteral("lblApuracao"));
    grid->addWidget(EdtApuracao, row, 1);
    grid->addWidget(BtnApuracao, row, 2);
    grid->addWidget(lblApuracao, row++, 3);

    caption(QStringLiteral("Motorista"));
    edtMotorista = newCodeEdit(clientArea(), QStringLiteral("edtMotorista"), true);
    btnMotorista = newSearchButton(clientArea(), QStringLiteral("btnMotorista"));
    lblMotorista = new QLabel(kTodos, clientArea());
    lblMotorista->setObjectName(QStringLiteral("lblMotorista"));
    grid->addWidget(edtMotorista, row, 1);
    grid->addWidget(btnMotorista, row, 2);
    grid->addWidget(lblMotorista, row++, 3);

    caption(QStringLiteral("Modo"));
    auto* mode = new QGroupBox(clientArea());
    mode->setObjectName(QStringLiteral("rdgTipoRelatorio"));
    auto* modeLayout = new QHBoxLayout(mode);
    rdgAnalitico = new QRadioButton(QStringLiteral("Analítico"), mode);
    rdgSintetico = new QRadioButton(QStringLiteral("Sintético"), mode);
    modeLayout->addWidget(rdgAnalitico);
    modeLayout->addWidget(rdgSintetico);
    // Gives the form a definite mode from the start. The two buttons share a parent, so Qt makes
    // them exclusive and checking one unchecks the other.
    rdgAnalitico->setChecked(true);
    grid->addWidget(mode, row++, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    // By now row is 5, an empty row below the controls that takes up the spare height and keeps
    // the fields together at the top.
    grid->setRowStretch(row, 1);

    setTabOrder(cmbEmpresa, edtDataInicial);
    setTabOrder(edtDataInicial, edtDataFinal);
    setTabOrder(edtDataFinal, EdtApuracao);
    setTabOrder(EdtApuracao, edtMotorista);
    setTabOrder(edtMotorista, rdgAnalitico);
    resize(520, 260);
}

// Only the synthetic button is tested, so the answer is 0 whenever it is not checked.
int TF_RFaturamentoBrutoGratificacaoMotorista::tipoRelatorio() const
{
    return rdgSintetico->isChecked() ? 1 : 0;
}

// Any index other than 1 selects the analytic mode.
void TF_RFaturamentoBrutoGratificacaoMotorista::setTipoRelatorio(int index)
{
    (index == 1 ? rdgSintetico : rdgAnalitico)->setChecked(true);
}

// With nothing selected the answer is 0.0, the same key that stands for all companies, so callers
// cannot tell the two apart.
double TF_RFaturamentoBrutoGratificacaoMotorista::codigoEmpresa() const
{
    return cmbEmpresa->currentIndex() < 0 ? 0.0 : cmbEmpresa->currentData().toDouble();
}

// An unknown code makes findData() return -1, which clears the selection; codigoEmpresa() then
// answers 0.
void TF_RFaturamentoBrutoGratificacaoMotorista::setCodigoEmpresa(double codigo)
{
    cmbEmpresa->setCurrentIndex(cmbEmpresa->findData(codigo));
}

QString TF_RFaturamentoBrutoGratificacaoMotorista::textoEmpresa() const
{
    return cmbEmpresa->currentText();
}

// Runs on each showing, so the query is closed and opened again to read fresh rows, and the list
// is cleared to avoid duplicate entries. Clearing also drops the selection, which is why the
// current company is chosen last.
void TF_RFaturamentoBrutoGratificacaoMotorista::FormShow(QObject* Sender)
{
    TF_Print_Form5::FormShow(Sender);
    qryEmpresa->close();
    qryEmpresa->open();
    cmbEmpresa->clear();
    for (qryEmpresa->first(); !qryEmpresa->eof(); qryEmpresa->next())
        cmbEmpresa->addItem(qryEmpresa->fieldByName(QStringLiteral("EMPRESA")).asString(),
                            qryEmpresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    setCodigoEmpresa(EmpresaCorrente().toDouble());
}

// The list keeps its own copies of the names and codes, so the query can close here; FormShow()
// opens it again.
void TF_RFaturamentoBrutoGratificacaoMotorista::FormClose(QObject*)
{
    qryEmpresa->close();
}

// Returns only when both dates are present and in order; otherwise it shows one message, focuses
// the start date and calls abort(), so callers need no result to test. Text that is not a date,
// such as 31/02/2026, counts as missing. Equal dates pass, giving a period of one day.
void TF_RFaturamentoBrutoGratificacaoMotorista::ValidaPeriodoInformado()
{
    using namespace platform::ui;
    const auto inicio = edtDataInicial->value();
    const auto fim = edtDataFinal->value();
    if (!inicio || !fim) {
        messageBox(QStringLiteral("ATENÇÃO: É necessário informar o início e o fim do período!"), QString(),
                   MessageIcon::Information, MessageButtons::Ok);
        edtDataInicial->setFocus();
        platform::ui::abort();
    }
    if (*fim < *inicio) {
        messageBox(QStringLiteral("ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!"), QString(),
                   MessageIcon::Information, MessageButtons::Ok);
        edtDataInicial->setFocus();
        platform::ui::abort();
    }
}

// F3 calls this directly, without going through the button, so the enabled state has to be tested
// here. The list depends on the period, the company and the settlement, which is why the period is
// checked first.
void TF_RFaturamentoBrutoGratificacaoMotorista::btnMotoristaClick(QObject* Sender)
{
    if (!btnMotorista->isEnabled())
        return;
    ValidaPeriodoInformado();
    edtMotorista->setFocus();
    const ParamValues params{{QStringLiteral("data_inicial"), dateValue(edtDataInicial->value())},
                             {QStringLiteral("data_final"), dateValue(edtDataFinal->value())},
                             {QStringLiteral("apuracao_gratificacao"), EdtApuracao->Value()},
                             {QStringLiteral("codigo_empresa"), codigoEmpresa()}};
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(gratificacao::sqlPesquisaMotorista(), 1, 2, 3, pgWordSearch, QString(), params);
    // Without a choice the edit keeps its code. The exit handler runs in both cases, so the label
    // is brought into line with whatever the edit holds.
    if (escolhido.isValid() && !escolhido.isNull())
        edtMotorista->setValue(escolhido.toDouble());
    edtMotoristaExit(Sender);
}

// Turns the code into a name. With a settlement chosen, the driver must also belong to it: 503 is
// accepted on its own but refused with settlement 12. On failure the typed code stays, the label
// returns to all and the focus comes back to the edit.
void TF_RFaturamentoBrutoGratificacaoMotorista::edtMotoristaExit(QObject*)
{
    const double motorista = edtMotorista->Value();
    if (motorista == 0) {
        lblMotorista->setText(kTodos);
        return;
    }
    const double apuracao = EdtApuracao->Value();
    platform::db::Query query;
    query.setDatabaseName(kDataBase);
    // The flag changes the SQL text, and the settlement parameter is bound under the same
    // condition. Keep the two tests in step, or the parameters will no longer match the statement.
    query.setSql(gratificacao::sqlMotorista(apuracao > 0));
    query.paramByName(QStringLiteral("codigo_funcionario")).setAsFloat(motorista);
    if (apuracao > 0)
        query.paramByName(QStringLiteral("apuracao_gratificacao")).setAsFloat(apuracao);
    query.open();
    if (!query.isEmpty()) {
        lblMotorista->setText(query.fieldByName(QStringLiteral("NOME")).asString());
        return;
    }
    // Completes the sentence begun in the message below, so each ending must read on from
    // "Motorista inválido ou não".
    const QString motivo = apuracao > 0 ? QStringLiteral("foi feito a Apuração de Gratificação para o Perído Informado")
                                        : QStringLiteral("cadastrado");
    platform::ui::messageBox(QStringLiteral("Motorista inválido ou não ") + motivo + QStringLiteral("."), QString(),
                             platform::ui::MessageIcon::Warning, platform::ui::MessageButtons::Ok);
    lblMotorista->setText(kTodos);
    edtMotorista->setFocus();
}

// The sender passed here is the form, not the button. That is harmless because the click handler
// only hands it to edtMotoristaExit(), which ignores it.
void TF_RFaturamentoBrutoGratificacaoMotorista::edtMotoristaKeyDown(QObject*, int Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F3)
        btnMotoristaClick(this);
}

// Follows the same steps as the driver search, but lists by company and period only. The driver
// plays no part, since a settlement found here resets it.
void TF_RFaturamentoBrutoGratificacaoMotorista::BtnApuracaoClick(QObject* Sender)
{
    if (!BtnApuracao->isEnabled())
        return;
    ValidaPeriodoInformado();
    EdtApuracao->setFocus();
    const ParamValues params{{QStringLiteral("data_inicial"), dateValue(edtDataInicial->value())},
                             {QStringLiteral("data_final"), dateValue(edtDataFinal->value())},
                             {QStringLiteral("codigo_empresa"), codigoEmpresa()}};
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(gratificacao::sqlPesquisaApuracao(), 1, 2, 3, pgWordSearch, QString(), params);
    if (escolhido.isValid() && !escolhido.isNull())
        EdtApuracao->setValue(escolhido.toDouble());
    EdtApuracaoExit(Sender);
}

// Accepts a code only if the query finds it for the selected company and period. The period is not
// validated here, so either date may reach the query as a cleared parameter. Code 0 returns early
// and leaves the driver untouched.
void TF_RFaturamentoBrutoGratificacaoMotorista::EdtApuracaoExit(QObject*)
{
    const double apuracao = EdtApuracao->Value();
    if (apuracao == 0) {
        lblApuracao->setText(kTodas);
        return;
    }
    platform::db::Query query;
    query.setDatabaseName(kDataBase);
    query.setSql(gratificacao::sqlApuracao());
    query.paramByName(QStringLiteral("apuracao_gratificacao")).setAsFloat(apuracao);
    query.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa());
    bindDate(query.paramByName(QStringLiteral("data_inicial")), edtDataInicial->value());
    bindDate(query.paramByName(QStringLiteral("data_final")), edtDataFinal->value());
    query.open();
    if (!query.isEmpty()) {
        lblApuracao->setText(query.fieldByName(QStringLiteral("periodo")).asString());
        // The driver was checked against the earlier settlement, or none, and may not belong to
        // this one, so it goes back to all. The previous settlement code is not compared: every
        // successful lookup does this, even for an unchanged code.
        edtMotorista->setValue(0);
        lblMotorista->setText(kTodos);
        return;
    }
    platform::ui::messageBox(QStringLiteral("Apuração inválida ou não localizada no Perído Informado."), QString(),
                             platform::ui::MessageIcon::Warning, platform::ui::MessageButtons::Ok);
    lblApuracao->setText(kTodas);
    EdtApuracao->setFocus();
}

void TF_RFaturamentoBrutoGratificacaoMotorista::EdtApuracaoKeyDown(QObject*, int Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F3)
        BtnApuracaoClick(this);
}

// Codes are read from the edits, not from the labels, so what is typed is what filters the report.
// A missing date would become a default DateTime, but B_ImprimeClick() validates the period first.
gratificacao::Filtros TF_RFaturamentoBrutoGratificacaoMotorista::filtros() const
{
    gratificacao::Filtros filtros;
    filtros.codigoEmpresa = codigoEmpresa();
    filtros.dataInicio = edtDataInicial->value().value_or(platform::fmt::DateTime());
    filtros.dataFim = edtDataFinal->value().value_or(platform::fmt::DateTime());
    filtros.codigoMotorista = edtMotorista->Value();
    filtros.apuracao = EdtApuracao->Value();
    return filtros;
}

void TF_RFaturamentoBrutoGratificacaoMotorista::B_ImprimeClick(QObject* Sender)
{
    TF_Print_Form5::B_ImprimeClick(Sender);
    ValidaPeriodoInformado();

    const bool analitico = tipoRelatorio() == 0;
    // Query, report and header are picked by the same flag and must belong to the same mode, since
    // the query's rows feed that report.
    platform::db::Query& query = analitico ? *qryRelatorio : *qryRelatorioSintetico;
    platform::report::Report& report = analitico ? ppRelatorio->report : ppRelarorioSintetico->report;
    const gratificacao::Cabecalho& cabecalho = analitico ? ppRelatorio->cabecalho : ppRelarorioSintetico->cabecalho;

    // A run that stopped at the empty-result message leaves its query open, so close it before
    // binding new filters.
    query.close();
    gratificacao::bindFiltros(query, filtros());
    query.open();
    if (query.isEmpty()) {
        platform::ui::messageBox(QStringLiteral("Para o período informado não há dados para a Impressão do Relatório!"),
                                 QString(), platform::ui::MessageIcon::Information, platform::ui::MessageButtons::Ok);
        platform::ui::abort();
    }

    // The codes go in both as numbers and as shown text, next to the driver's name; a header can
    // then read "502 - Marcos Antônio Lima".
    const auto textos = gratificacao::textosCabecalho(textoEmpresa(), edtDataInicial->text(), edtDataFinal->text(),
                                                      EdtApuracao->Value(), EdtApuracao->text(), edtMotorista->Value(),
                                                      edtMotorista->text(), lblMotorista->text());
    cabecalho.preenche(textos.empresa, textos.periodo, textos.apuracao, textos.motorista);

    // Both objects are locals, so they last while imprime() runs. The binding is declared second
    // and is therefore destroyed before the pipeline it refers to.
    platform::report::QueryPipeline pipeline(query);
    const PipelineBinding binding(report, pipeline);
    imprime(report, analitico ? deviceAnalitico : deviceSintetico, Sender);
    // Reached only after the preview or print call has returned, so the rows stay available for as
    // long as the report needs them.
    query.close();
}

// Any sender other than B_Visualiza prints. The device string belongs to the chosen layout, so the
// other layout keeps its last value. It reads "Printer" even when arquivoImpressao sends the
// output to a PDF file.
void TF_RFaturamentoBrutoGratificacaoMotorista::imprime(platform::report::Report& report, QString& device, QObject* Sender)
{
    if (Sender == B_Visualiza) {
        device = QStringLiteral("Screen");
        visualizaRelatorio(report, this);
        return;
    }
    device = QStringLiteral("Printer");
    imprimeRelatorio(report, arquivoImpressao, this);
}

// Each layout has its own header and logo, so loading one does nothing for the other.
void TF_RFaturamentoBrutoGratificacaoMotorista::carregaLogo(const gratificacao::Cabecalho& cabecalho)
{
    carregaLogoEmpresa(*cabecalho.logo);
}

void TF_RFaturamentoBrutoGratificacaoMotorista::ppRelatorioBeforePrint(QObject*)
{
    carregaLogo(ppRelatorio->cabecalho);
}

void TF_RFaturamentoBrutoGratificacaoMotorista::ppRelarorioSinteticoBeforePrint(QObject*)
{
    carregaLogo(ppRelarorioSintetico->cabecalho);
}

// Every call builds a new form and replaces the global pointer, which therefore refers to the form
// created last.
void AbreRFaturamentoBrutoGratificacaoMotorista(bool Modal)
{
    F_RFaturamentoBrutoGratificacaoMotorista = platform::ui::Form::create<TF_RFaturamentoBrutoGratificacaoMotorista>();
    ExibeFormulario(F_RFaturamentoBrutoGratificacaoMotorista, Modal);
}

} // namespace quadrel
