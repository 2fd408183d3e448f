/*
 * Holds a slip as four bands of a report and gives access to its components by name. The
 * constructor feeds the report a single row, so each band prints once; criaLayout then has desenha
 * place the components, a caller fills them, and prepara renders the pages. Lookups go through
 * banda, which ties each Banda to its place in the report. posicaoCompensacao repeats the page
 * arithmetic from the band heights, so it must be asked after visibility and heights are final.
 */
#include "boleto/print/layout_boleto.h"

#include "boleto/cobranca.h"
#include "boleto/print/layout_desenho.h"
#include "platform/report/memory_pipeline.h"

#include <stdexcept>

namespace boleto::impressao {

using namespace platform::report;

// Cedente and its ContaBancaria must be set. A registered slip of bank 399 falls through to the
// general layout.
TipoLayout escolheLayout(const TTitulo& titulo)
{
    const QString& banco = titulo.Cedente->ContaBancaria->Banco.Codigo();
    if (banco == QLatin1String("399") && titulo.CobrancaRegistrada == 0)
        return TipoLayout::TBoletoSemRegistro;
    if (banco == QLatin1String("104"))
        return TipoLayout::TBoleto104;
    if (banco == QLatin1String("021"))
        return TipoLayout::TBoleto021;
    return TipoLayout::TBoleto;
}

QString nomeLayout(TipoLayout tipo)
{
    switch (tipo) {
    case TipoLayout::TBoleto: return QStringLiteral("TBoleto");
    case TipoLayout::TBoleto021: return QStringLiteral("TBoleto021");
    case TipoLayout::TBoleto104: return QStringLiteral("TBoleto104");
    case TipoLayout::TBoletoSemRegistro: return QStringLiteral("TBoletoSemRegistro");
    }
    return {};
}

// Appended to a base name, this keeps names apart across bands: txtNossoNumero becomes
// txtNossoNumeroEntrega, txtNossoNumero, txtNossoNumero2 and txtNossoNumero3.
QString sufixo(Banda banda)
{
    switch (banda) {
    case Banda::Entrega: return QStringLiteral("Entrega");
    case Banda::Recibo: return {};
    case Banda::Registro: return QStringLiteral("2");
    case Banda::Compensacao: return QStringLiteral("3");
    }
    return {};
}

double mm(double pixels) { return pixels * 25.4 / 96.0; }

LayoutBoleto::LayoutBoleto(TipoLayout tipo)
    : tipo_(tipo), linha_(std::make_unique<MemoryPipeline>(QStringList{QStringLiteral("slip")}))
{
    // One row: the title prints the delivery receipt, the group header the payer's receipt, the
    // detail the registration form and the summary the compensation form.
    linha_->addRow({1});
    report_.setPipeline(linha_.get());
    // banda(Banda::Recibo) takes the first group, so this group has to exist before any band is
    // asked for.
    report_.addGroup(QStringLiteral("slip"));
    report_.page = PageSetup{210.0, 297.0, 5.0, 10.0, 10.0, 0.0};
}

// Defined here because the header only forward-declares MemoryPipeline, and unique_ptr needs the
// complete type to delete it.
LayoutBoleto::~LayoutBoleto() = default;

Band& LayoutBoleto::banda(Banda banda)
{
    return const_cast<Band&>(static_cast<const LayoutBoleto&>(*this).banda(banda));
}

const Band& LayoutBoleto::banda(Banda banda) const
{
    auto& report = const_cast<Report&>(report_);
    switch (banda) {
    case Banda::Entrega: return report.title();
    case Banda::Recibo: return report.groups().front()->header;
    case Banda::Registro: return report.detail();
    case Banda::Compensacao: return report.summary();
    }
    throw std::logic_error("unknown slip band");
}

Component* LayoutBoleto::procura(const QString& nome) const
{
    // The first match in this order wins, so a name repeated in a later band would be hidden by
    // the earlier one.
    for (Banda b : {Banda::Entrega, Banda::Recibo, Banda::Registro, Banda::Compensacao})
        if (Component* achado = banda(b).find(nome))
            return achado;
    return nullptr;
}

Component& LayoutBoleto::componente(const QString& nome) const
{
    if (Component* achado = procura(nome))
        return *achado;
    throw std::out_of_range("the slip layout " + nomeLayout(tipo_).toStdString() + " has no component "
                            + nome.toStdString());
}

// Accepts derived kinds too: an ImagemBarras is found through imagem. A component of another kind
// throws instead of returning null.
template <class T>
static T& doTipo(Component& componente)
{
    auto* achado = dynamic_cast<T*>(&componente);
    if (!achado)
        throw std::out_of_range("the slip component " + componente.name.toStdString() + " is not of that kind");
    return *achado;
}

Label& LayoutBoleto::rotulo(const QString& nome) const { return doTipo<Label>(componente(nome)); }
Memo& LayoutBoleto::memo(const QString& nome) const { return doTipo<Memo>(componente(nome)); }
Image& LayoutBoleto::imagem(const QString& nome) const { return doTipo<Image>(componente(nome)); }

QString LayoutBoleto::texto(const QString& nome) const
{
    Component& c = componente(nome);
    if (auto* memo = dynamic_cast<Memo*>(&c))
        return memo->lines;
    return doTipo<Label>(c).caption;
}

PageModel LayoutBoleto::prepara()
{
    report_.setPrintDateTime(QDateTime::currentDateTime());
    return report_.render();
}

LayoutBoleto::Posicao LayoutBoleto::posicaoCompensacao() const
{
    const double margem = report_.page.marginTopMm * 96.0 / 25.4;
    const double pagina = report_.page.heightMm * 96.0 / 25.4;
    double topo = margem;
    // Hidden bands take no room. With all four bands of the general layout as drawn, 187 + 367 +
    // 339 + 378 = 1271 pixels exceed the page's 1122.5, so the form opens page index 1; without
    // the delivery receipt the sum is 1084.
    for (Banda b : {Banda::Entrega, Banda::Recibo, Banda::Registro})
        if (banda(b).visible)
            topo += banda(b).heightMm * 96.0 / 25.4;
    const double altura = banda(Banda::Compensacao).heightMm * 96.0 / 25.4;
    if (topo + altura > pagina + 0.01)
        return {1, margem};
    return {0, topo};
}

std::unique_ptr<LayoutBoleto> criaLayout(TipoLayout tipo)
{
    auto layout = std::make_unique<LayoutBoleto>(tipo);
    desenha(*layout);
    return layout;
}

} // namespace boleto::impressao
