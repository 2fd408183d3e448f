/*
 * Runs the inventory-count form: it gathers the filters, loads the counted-stock file and then
 * prints or previews the report. The constructor creates the queries and controls first, because
 * the event connections use the pointers that buildControls fills. Both output buttons end in
 * B_VisualizaClick, which checks the filters, imports the file, opens Q_Relatorio and passes the
 * sender on to imprime, where it decides between printer and screen. A search button stores the
 * chosen code in its edit and calls that edit's exit handler, so typed and chosen codes get their
 * names the same way. The captions set there are also the filter texts that ppReport1BeforePrint
 * puts on the page.
 */
#include "reports/conferencia_inventario/rconferencia_inventario.h"

#include "forms/num_edit.h"
#include "forms/pesquisa_global5.h"
#include "forms/pesquisa_global5_report.h"
#include "forms/report_controls.h"
#include "forms/report_output.h"
#include "forms/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/format/number_conversion.h"
#include "platform/report/components.h"
#include "platform/report/query_pipeline.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/progress_dialog.h"
#include "platform/widgets/date_edit.h"
#include "reports/conferencia_inventario/conferencia_sql.h"
#include "reports/conferencia_inventario/importacao_inventario.h"
#include "runtime/form_showing.h"
#include "runtime/library_globals.h"
#include "runtime/session_routines.h"
#include "runtime/session_routines2.h"

#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace quadrel {

// Null until AbreRConferenciaInventario stores the form it creates; the constructor does not set
// it.
TF_RConferenciaInventario* F_RConferenciaInventario = nullptr;

namespace {

// Only sets the SQL. Opening is left to the callers' later steps: FormShow for the companies,
// B_VisualizaClick for the report.
platform::db::Query* newQuery(QObject* owner, const QString& name, const QStringList& sql)
{
    platform::db::Query* query = newReportQuery(owner, name);
    query->setSql(sql);
    return query;
}

QLabel* newNameLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A message with the error icon, then the silent end of the action.
[[noreturn]] void recusa(const QString& mensagem)
{
    platform::ui::messageBox(mensagem, QString(), platform::ui::MessageIcon::Error, platform::ui::MessageButtons::Ok);
    platform::ui::abort();
}

// A lookup that finds nothing gives an invalid or null value, which becomes an empty caption:
// store-room 99, unknown in the demo data, shows a blank label.
QString texto(const QVariant& valor)
{
    return valor.isValid() && !valor.isNull() ? valor.toString() : QString();
}

} // namespace

TF_RConferenciaInventario::TF_RConferenciaInventario(QWidget* owner)
    : TF_Print_Form5(owner)
    , ppReport1(std::make_unique<conferencia::LayoutConferencia>())
{
    setObjectName(QStringLiteral("F_RConferenciaInventario"));
    setWindowTitle(conferencia::Titulo);
    Q_Empresa = newQuery(this, QStringLiteral("Q_Empresa"), conferencia::sqlEmpresas());
    Q_Relatorio = newQuery(this, QStringLiteral("Q_Relatorio"), conferencia::sqlRelatorio());
    // Must come before the connections below, which would otherwise be given null control
    // pointers.
    buildControls();

    using platform::ui::connectGuarded;
    // Preview and print share one handler, so both make the same checks and import the file again;
    // only the sender, compared in imprime, tells them apart.
    EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    connectGuarded(B_Almoxarifado, &QToolButton::clicked, this, [this] { B_AlmoxarifadoClick(B_Almoxarifado); });
    connectGuarded(B_Familia, &QToolButton::clicked, this, [this] { B_FamiliaClick(B_Familia); });
    connectGuarded(B_Grupo, &QToolButton::clicked, this, [this] { B_GrupoClick(B_Grupo); });
    connectGuarded(b_diretorioDIME, &QToolButton::clicked, this, [this] { b_diretorioDIMEClick(b_diretorioDIME); });
    const std::pair<TNumEdit*, QToolButton*> searches[] = {
        {NEdt_Almoxarifado, B_Almoxarifado}, {NEdtFamilia, B_Familia}, {NEdtGrupo, B_Grupo}};
    // F3 goes through the button's click, so key and mouse take the same path. The init-capture
    // copies the button pointer, since C++17 does not let a lambda capture a structured binding by
    // its plain name, and the copy outlives the loop.
    for (const auto& [edit, button] : searches)
        connectGuarded(edit, &TNumEdit::keyDown, this, [button = button](int key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3)
                button->click();
        });
    connectGuarded(NEdt_Almoxarifado, &TNumEdit::exited, this, [this] { NEdt_AlmoxarifadoExit(NEdt_Almoxarifado); });
    connectGuarded(NEdtFamilia, &TNumEdit::exited, this, [this] { NEdtFamiliaExit(NEdtFamilia); });
    connectGuarded(NEdtGrupo, &TNumEdit::exited, this, [this] { NEdtGrupoExit(NEdtGrupo); });
    // The report belongs to this form through ppReport1, so the captured pointer stays valid for
    // as long as the callback exists.
    ppReport1->report.beforePrint = [this](platform::report::Report&) {
        platform::ui::guarded(this, [this] { ppReport1BeforePrint(this); });
    };
}

TF_RConferenciaInventario::~TF_RConferenciaInventario() = default;

void TF_RConferenciaInventario::buildControls()
{
    // The lambdas share `row` by reference: caption writes in column 0 of the current row without
    // advancing, and the last widget added to a row does the row++. A new row must keep that
    // order, or its caption lands on another line.
    auto* grid = new QGridLayout(clientArea());
    int row = 0;
    auto caption = [&](const QString& text) { grid->addWidget(new QLabel(text, clientArea()), row, 0, Qt::AlignRight); };

    caption(QStringLiteral("Empresa"));
    DBLookupComboBox1 = new QComboBox(clientArea());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    grid->addWidget(DBLookupComboBox1, row++, 1, 1, 3);

    // Builds one filter row and fills the members through the reference parameters. The object
    // names come from `name`: "Familia" gives NEdtFamilia, B_Familia and Lbl_Familia, while the
    // store-room edit alone has an underscore after NEdt.
    auto codeRow = [&](const QString& text, TNumEdit*& edit, QToolButton*& button, QLabel*& label, const QString& name,
                       const QString& initial) {
        caption(text);
        edit = newCodeEdit(clientArea(),
                           name == QLatin1String("Almoxarifado") ? QStringLiteral("NEdt_Almoxarifado") : QStringLiteral("NEdt") + name,
                           false);
        button = newSearchButton(clientArea(), QStringLiteral("B_") + name);
        label = newNameLabel(clientArea(), QStringLiteral("Lbl_") + name, initial);
        grid->addWidget(edit, row, 1);
        grid->addWidget(button, row, 2);
        grid->addWidget(label, row++, 3);
    };
    codeRow(QStringLiteral("Almoxarifado"), NEdt_Almoxarifado, B_Almoxarifado, Lbl_Almoxarifado,
            QStringLiteral("Almoxarifado"), QStringLiteral("<Nenhum>"));
    codeRow(QStringLiteral("Família"), NEdtFamilia, B_Familia, Lbl_Familia, QStringLiteral("Familia"),
            QStringLiteral("<Todos>"));
    codeRow(QStringLiteral("Grupo"), NEdtGrupo, B_Grupo, Lbl_Grupo, QStringLiteral("Grupo"), QStringLiteral("<Todos>"));

    caption(QStringLiteral("Data Base"));
    AdrockDateTimeEdit1 = new platform::widgets::DateEdit(clientArea());
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    grid->addWidget(AdrockDateTimeEdit1, row++, 1);

    caption(QStringLiteral("Arquivo Inventário"));
    EdtArquivoInventario = new QLineEdit(clientArea());
    EdtArquivoInventario->setObjectName(QStringLiteral("EdtArquivoInventario"));
    b_diretorioDIME = newSearchButton(clientArea(), QStringLiteral("b_diretorioDIME"));
    grid->addWidget(EdtArquivoInventario, row, 1, 1, 2);
    grid->addWidget(b_diretorioDIME, row++, 3, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);
    // Here `row` is 6, one past the file row, so this empty row takes the spare height and the
    // controls stay together at the top.
    grid->setRowStretch(row, 1);

    setTabOrder(DBLookupComboBox1, NEdt_Almoxarifado);
    setTabOrder(NEdt_Almoxarifado, NEdtFamilia);
    setTabOrder(NEdtFamilia, NEdtGrupo);
    setTabOrder(NEdtGrupo, AdrockDateTimeEdit1);
    setTabOrder(AdrockDateTimeEdit1, EdtArquivoInventario);
    resize(560, 280);
}

double TF_RConferenciaInventario::codigoEmpresa() const
{
    return DBLookupComboBox1->currentIndex() < 0 ? 0.0 : DBLookupComboBox1->currentData().toDouble();
}

// A code that is not in the list makes findData return -1, which clears the selection;
// codigoEmpresa then gives 0.
void TF_RConferenciaInventario::setCodigoEmpresa(double codigo)
{
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(codigo));
}

// Runs on each showing, so the company and the base date go back to the current ones while the
// other filters are left alone. The query is reopened to read the companies afresh, and the list
// is cleared so that they are not added twice.
void TF_RConferenciaInventario::FormShow(QObject* Sender)
{
    TF_Print_Form5::FormShow(Sender);
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next())
        DBLookupComboBox1->addItem(Q_Empresa->fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(),
                                   Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    // Only after the list is filled, because the company is selected by searching the items' data.
    setCodigoEmpresa(EmpresaCorrente().toDouble());
    const QDate hoje = QDate::currentDate();
    AdrockDateTimeEdit1->setValue(platform::fmt::DateTime::fromDate(hoje.year(), hoje.month(), hoje.day()));
}

void TF_RConferenciaInventario::B_AlmoxarifadoClick(QObject* Sender)
{
    NEdt_Almoxarifado->setFocus();
    // A reference to the search form's own parameters, not a copy: what is set here is what Open
    // uses. The company chosen on this form is passed along, so it must be set before searching.
    TParametrosPesquisa& parametros = F_PesquisaGlobal5Report->parametrosPesquisa;
    parametros.Sql = conferencia::sqlPesquisaAlmoxarifado();
    parametros.Parametros = {{QStringLiteral("codigo_empresa"), codigoEmpresa()}};
    const std::unique_ptr<QStringList> escolhido = F_PesquisaGlobal5Report->Open();
    double codigo = 0;
    // Nothing chosen, or a first column that is no code: the edit keeps its value.
    if (!escolhido || escolhido->isEmpty() || !platform::fmt::tryStrToFloat(escolhido->first(), codigo))
        return;
    NEdt_Almoxarifado->setValue(codigo);
    // Called directly so that the name shows at once, without waiting for the focus to leave the
    // edit.
    NEdt_AlmoxarifadoExit(Sender);
}

// Code 0 stands for no store-room, which B_VisualizaClick refuses; any other code is looked up by
// its number.
void TF_RConferenciaInventario::NEdt_AlmoxarifadoExit(QObject*)
{
    const double codigo = NEdt_Almoxarifado->Value();
    if (codigo == 0) {
        Lbl_Almoxarifado->setText(QStringLiteral("<Nenhum>"));
        return;
    }
    Lbl_Almoxarifado->setText(texto(ConsultaCampo(QStringLiteral("TOLVA_MAT.ALMOXARIFADO"), QStringLiteral("NOME"),
                                                  QStringLiteral("CODIGO_ALMOXARIFADO"), QString(), codigo)));
}

void TF_RConferenciaInventario::B_FamiliaClick(QObject* Sender)
{
    NEdtFamilia->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(conferencia::sqlPesquisaFamilia(), 2, 2, 3, pgWordSearch);
    // No choice was made: the edit and its caption keep what they had.
    if (!escolhido.isValid() || escolhido.isNull())
        return;
    NEdtFamilia->setValue(escolhido.toDouble());
    NEdtFamiliaExit(Sender);
}

void TF_RConferenciaInventario::NEdtFamiliaExit(QObject*)
{
    const double familia = NEdtFamilia->Value();
    if (familia != 0) {
        Lbl_Familia->setText(texto(ConsultaCampo(QStringLiteral("TOLVA_MAT.Familia"), QStringLiteral("Nome"),
                                                 QStringLiteral("Codigo_Familia"), QString(), familia)));
        NEdtGrupo->setEnabled(true);
        B_Grupo->setEnabled(true);
        // A group's name is looked up within its family, so the old caption may no longer apply.
        // It stays blank until NEdtGrupoExit runs again; the code in the edit is not cleared.
        Lbl_Grupo->clear();
        return;
    }
    // The group value stays in the disabled edit and still narrows the report.
    Lbl_Familia->setText(QStringLiteral("< Todos >"));
    NEdtGrupo->setEnabled(false);
    B_Grupo->setEnabled(false);
    Lbl_Grupo->setText(QStringLiteral("< Todos >"));
    // The next edit in the tab order has just been disabled, so the focus is sent to the base
    // date, even when the user was leaving for another control.
    AdrockDateTimeEdit1->setFocus();
}

void TF_RConferenciaInventario::B_GrupoClick(QObject* Sender)
{
    NEdtGrupo->setFocus();
    // The family is bound as a parameter of the search, so it has to be in its edit before the
    // groups are listed.
    const QVariant escolhido = F_PesquisaGlobal5->Open(conferencia::sqlPesquisaGrupo(), 2, 2, 3, pgWordSearch, QString(),
                                                       {{QStringLiteral("codigo_familia"), NEdtFamilia->Value()}});
    if (!escolhido.isValid() || escolhido.isNull())
        return;
    NEdtGrupo->setValue(escolhido.toDouble());
    NEdtGrupoExit(Sender);
}

void TF_RConferenciaInventario::NEdtGrupoExit(QObject*)
{
    const double grupo = NEdtGrupo->Value();
    if (grupo == 0) {
        Lbl_Grupo->setText(QStringLiteral("< todos >"));
        return;
    }
    // The extra condition ties the group to the family on the form: with family 1 in the demo
    // data, group 11 shows "Cortes Traseiros" but group 20, of another family, shows a blank
    // caption.
    Lbl_Grupo->setText(texto(ConsultaCampo(QStringLiteral("TOLVA_MAT.Grupo"), QStringLiteral("Nome"),
                                           QStringLiteral("Codigo_Grupo"), QStringLiteral("codigo_familia = :codigo_familia"),
                                           grupo, {{QStringLiteral("codigo_familia"), NEdtFamilia->Value()}})));
}

void TF_RConferenciaInventario::b_diretorioDIMEClick(QObject*)
{
    // A file dialog of the save kind, so that a path may also be typed; choosing a file that
    // exists is what the user is here for, so nothing asks whether to replace it.
    const QString arquivo = QFileDialog::getSaveFileName(this, QString(), EdtArquivoInventario->text(), QString(),
                                                         nullptr, QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog returns an empty path, and the path already in the edit is kept.
    if (!arquivo.isEmpty())
        EdtArquivoInventario->setText(arquivo);
}

// Returns only when the whole file is in. A refused file ends the action with its message and a
// cancelled import ends it silently, so the caller can go straight on to the query.
void TF_RConferenciaInventario::importaArquivo()
{
    bool inteiro = false;
    QString recusado;
    {
        // A long file shows its progress and may be cancelled; the earlier lines stay committed.
        platform::ui::ProgressDialog progresso(this, QStringLiteral("Importando o arquivo de inventário..."), progressoApos);
        try {
            inteiro = conferencia::ImportaArquivoInventario(
                EdtArquivoInventario->text(), [&](qint64 lidos, qint64 total) { return progresso.advance(lidos, total); });
        } catch (const conferencia::ArquivoInvalido& erro) {
            // The text is only kept here and shown after the block, once the progress dialog is
            // closed and destroyed; the error box would otherwise open with it still up.
            // Exceptions of other types pass through to the caller.
            recusado = QString::fromStdString(erro.what());
        }
        // Off the screen before the report's query runs, not left standing over it.
        progresso.close();
    }
    // Tested before `inteiro`, which is also false after a refused file: in the other order a bad
    // file would end without its message.
    if (!recusado.isEmpty())
        recusa(recusado);
    if (!inteiro)
        platform::ui::abort();
}

// All the checks come before the import, because the import replaces the rows of the work table: a
// run refused for a missing filter leaves them as they were. Family and group are not checked,
// since 0 is a valid choice there.
void TF_RConferenciaInventario::B_VisualizaClick(QObject* Sender)
{
    TF_Print_Form5::B_VisualizaClick(Sender);
    if (NEdt_Almoxarifado->Value() == 0)
        recusa(QStringLiteral("Almoxarifado não Informado! Por favor, verifique! "));
    // The value is an optional. As recusa never returns, it is known to hold a date when it is
    // dereferenced below.
    const auto dataBase = AdrockDateTimeEdit1->value();
    if (!dataBase)
        recusa(QStringLiteral("Data Base não Informada! Por favor, verifique! "));
    if (EdtArquivoInventario->text().isEmpty())
        recusa(QStringLiteral("É necessário informar o caminho do Arquivo de Inventário! "));

    // Has to finish before the query opens, because the report compares the balances with the rows
    // loaded here.
    importaArquivo();

    {
        const WaitCursor hourglass; // the query runs on this window's thread
        // A printed run leaves the query open, so it is closed before the new parameters are set
        // and opened again to run with them.
        Q_Relatorio->close();
        Q_Relatorio->paramByName(QStringLiteral("data_base")).setAsDateTime(*dataBase);
        Q_Relatorio->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa());
        Q_Relatorio->paramByName(QStringLiteral("codigo_almoxarifado")).setAsFloat(NEdt_Almoxarifado->Value());
        Q_Relatorio->paramByName(QStringLiteral("codigo_familia")).setAsFloat(NEdtFamilia->Value());
        Q_Relatorio->paramByName(QStringLiteral("codigo_grupo")).setAsFloat(NEdtGrupo->Value());
        Q_Relatorio->open();
    }
    // Outside the block above, so the wait cursor is already gone when the preview waits for the
    // user.
    imprime(Sender);
}

void TF_RConferenciaInventario::imprime(QObject* Sender)
{
    platform::report::Report& report = ppReport1->report;
    platform::report::QueryPipeline pipeline(*Q_Relatorio);
    // Declared after the pipeline and therefore destroyed before it, so the pipeline is still
    // alive when the binding ends. Keep this order.
    const PipelineBinding binding(report, pipeline);
    // Any sender other than the print button leads to the preview.
    if (Sender == B_Imprime) {
        // The query stays open until the next run.
        device = QStringLiteral("Printer");
        imprimeRelatorio(report, arquivoImpressao, this);
        return;
    }
    device = QStringLiteral("Screen");
    // Closes the query on leaving the function, also when the preview throws. Being declared last,
    // it is destroyed first, while the binding and the pipeline still exist.
    struct CloseQuery {
        platform::db::Query& query;
        ~CloseQuery() { query.close(); }
    } closeQuery{*Q_Relatorio};
    visualizaRelatorio(report, this);
}

void TF_RConferenciaInventario::ppReport1BeforePrint(QObject*)
{
    carregaLogoEmpresa(*ppReport1->ppImage1);
    ppReport1->ppNomeUsuario->setText(QStringLiteral("Usuário: ") + UsuarioBanco());
    ppReport1->ppLabel2->setText(Lbl_Familia->text());
    ppReport1->ppLabel4->setText(Lbl_Grupo->text());
    ppReport1->ppLabel9->setText(AdrockDateTimeEdit1->text());
}

// Each call creates a new form and points the global at it before the form is shown, so code that
// runs during a modal showing already finds it there.
void AbreRConferenciaInventario(bool Modal)
{
    F_RConferenciaInventario = platform::ui::Form::create<TF_RConferenciaInventario>();
    ExibeFormulario(F_RConferenciaInventario, Modal);
}

} // namespace quadrel
