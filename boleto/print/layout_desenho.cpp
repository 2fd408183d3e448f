/*
 * Places the components of the four slip layouts in their bands, in pixel coordinates that are
 * converted to millimetres. desenha sets the band heights, then comprovanteEntrega draws the
 * delivery receipt and face draws the other three parts from one set of rows, with a Grade
 * supplying the heights and the layout kind supplying the variations. Both draw through Pincel,
 * which appends the band's suffix to base names, so one base name yields a distinct component per
 * band. Those names are the contract with the code that fills the slip: changing one here breaks
 * its lookup there.
 */
#include "boleto/print/layout_desenho.h"

#include "boleto/print/barras_impressas.h"
#include "platform/report/band.h"
#include "platform/report/components.h"

namespace boleto::impressao {

using namespace platform::report;

namespace {

// Takes position and size, not two corners, in pixels from the band's top left.
QRectF caixa(double x, double y, double w, double h) { return QRectF(mm(x), mm(y), mm(w), mm(h)); }

// Draws into one band; positions in pixels, font heights in pixels of character height.
class Pincel {
public:
    // Keeps a reference to the band, so the band must outlive the brush. The suffix is fixed here
    // for everything drawn through it.
    Pincel(Band& band, Banda qual) : band_(band), sufixo_(sufixo(qual)) {}

    // An empty base leaves the label unnamed, which suits fixed text that the fill never looks up.
    // The returned reference lets the caller adjust the label after it has been placed.
    Label& texto(const QString& base, const QString& texto, double x, double y, double w, double h, double altura,
                 Qt::Alignment alinhamento = Qt::AlignLeft, bool negrito = false)
    {
        Label& label = band_.add<Label>(texto, caixa(x, y, w, h), base.isEmpty() ? QString() : base + sufixo_);
        // Pixels to points, at 96 pixels and 72 points per inch: a height of 12 becomes a 9 point
        // font.
        label.font = font(altura * 0.75, negrito);
        label.alignment = alinhamento;
        return label;
    }
    // A cell's caption, 3 pixels in from the cell's left rule; its box reaches 1 pixel short of
    // the right rule, so the longest captions of the narrow cells ("Espécie Moeda") fit whole.
    Label& legenda(const QString& texto, double x, double y, double w, const QString& base = {})
    {
        return this->texto(base, texto, x + 3, y + 1, w - 4, 10, 8);
    }
    // The suffix is added without a check for an empty base, so a memo needs a base name of its
    // own.
    Memo& memo(const QString& base, double x, double y, double w, double h, double altura)
    {
        Memo& memo = band_.add<Memo>(caixa(x, y, w, h), QString(), base + sufixo_);
        memo.font = font(altura * 0.75);
        memo.wordWrap = true;
        return memo;
    }
    // Takes the full name and adds no suffix, because the logo names do not follow the suffix
    // rule. Images start hidden unless visivel is set, so a logo shows only once something turns
    // it on.
    Image& imagem(const QString& nome, double x, double y, double w, double h, bool visivel = false)
    {
        Image& imagem = band_.add<Image>(caixa(x, y, w, h), QImage(), ImageFit::KeepAspect, nome);
        imagem.visible = visivel;
        return imagem;
    }
    // The barcode, stretched into its box.
    void barras(const QRectF& onde)
    {
        // Stretch matters when ImagemBarras falls back to printing the picture itself. The
        // compensation form is the one face that calls this, which makes the name
        // imgCodigoBarras3.
        band_.add<ImagemBarras>(onde, QImage(), ImageFit::Stretch, QStringLiteral("imgCodigoBarras") + sufixo_);
    }
    void horizontal(double x1, double x2, double y, double peso = 0.75)
    {
        // A rule is a box without thickness, and peso carries its weight. x2 must not be smaller
        // than x1, or the width turns negative.
        band_.add<Rule>(Qt::Horizontal, caixa(x1, y, x2 - x1, 0), peso);
    }
    void vertical(double x, double y1, double y2, double peso = 0.75)
    {
        band_.add<Rule>(Qt::Vertical, caixa(x, y1, 0, y2 - y1), peso);
    }
    // The dashed cut between two parts of the slip.
    void corte(double y)
    {
        // Dashes of 4 pixels with gaps of 4. The last one starts at 712 and ends at 716, level
        // with the right rule of the frame.
        for (double x = 0; x < 716; x += 8)
            horizontal(x, x + 4, y, 0.5);
    }

private:
    Band& band_;
    QString sufixo_;
};

// The y of the rules of one slip face.
struct Grade {
    // Each value is the rule that closes its row, measured from the top of the band, so a row's
    // height is the difference between neighbours: the receipt's document row runs from 83 to 108,
    // 25 pixels. The four direita values split the right column between moeda and instrucoes into
    // five cells.
    double cabecalho, local, beneficiario, documento, moeda;
    double direita[4];
    double instrucoes, pagador, corte;
};

constexpr Grade kGradeRecibo{35, 58, 83, 108, 132, {156, 180, 204, 228}, 252, 309, 343};
constexpr Grade kGradeRegistro{30, 55, 80, 104, 128, {153, 176, 200, 224}, 248, 304, 333};
// The last value is 0 because the compensation form ends the slip and draws no cut.
constexpr Grade kGradeCompensacao{36, 59, 84, 108, 132, {156, 180, 204, 228}, 252, 309, 0};

// These spellings become part of component names, so they must match what the fill asks for. The
// list is built during static initialisation; initialisers in other source files must not count on
// it being ready.
const QStringList kLogos{QStringLiteral("Santander"), QStringLiteral("ABC"),     QStringLiteral("Original"),
                         QStringLiteral("HSBC"),      QStringLiteral("Real"),    QStringLiteral("Sicredi"),
                         QStringLiteral("Itau"),      QStringLiteral("Voiter"),  QStringLiteral("Sicoob"),
                         QStringLiteral("Daycoval"),  QStringLiteral("Fibra"),   QStringLiteral("Pine"),
                         QStringLiteral("QI"),        QStringLiteral("Industrial"), QStringLiteral("UY3"),
                         QStringLiteral("Finaxis"),   QStringLiteral("BMP")};

// Selects the wording Cedente and Sacado, and the longer instructions caption, for the
// unregistered layout; the other layouts say Beneficiário and Pagador.
bool vocabularioAntigo(TipoLayout tipo) { return tipo == TipoLayout::TBoletoSemRegistro; }

QString beneficiario(TipoLayout tipo) { return vocabularioAntigo(tipo) ? QStringLiteral("Cedente") : QStringLiteral("Beneficiário"); }
QString pagador(TipoLayout tipo) { return vocabularioAntigo(tipo) ? QStringLiteral("Sacado") : QStringLiteral("Pagador"); }

// The logo images of a band, over the name box of the header.
void logos(Pincel& p, TipoLayout tipo, Banda banda, double altura)
{
    // The general layout stacks its logos in the same box, so no more than one of them should be
    // visible in a band.
    switch (tipo) {
    case TipoLayout::TBoleto:
        for (const QString& logo : kLogos) {
            const QString nome = nomeImagemLogo(logo, banda);
            // An empty name means the band has no image for that logo, and none is created. The
            // delivery receipt thus gets 15 of the 17 logos, without Daycoval and Fibra.
            if (!nome.isEmpty())
                p.imagem(nome, 2, 2, 132, altura - 4);
        }
        break;
    case TipoLayout::TBoleto021: {
        // Indexed by the numeric value of Banda, here and in the tables below. The order of the
        // enumerators and of these entries must change together.
        static const char* const nomes[] = {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1",
                                            "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"};
        // Visible from the start: this layout has a single bank, and its header gets no
        // txtNomeBanco label to stand in for the logo.
        p.imagem(QLatin1String(nomes[static_cast<int>(banda)]), 2, 2, 132, altura - 4, true);
        break;
    }
    case TipoLayout::TBoleto104: {
        static const char* const nomes[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"};
        p.imagem(QLatin1String(nomes[static_cast<int>(banda)]), 2, 2, 132, altura - 4);
        break;
    }
    case TipoLayout::TBoletoSemRegistro: {
        static const char* const hsbc[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"};
        static const char* const real[] = {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2",
                                           "imgNomeBancoReal3"};
        // This image ends 14 pixels above the header rule, while the one on the next line ends 2
        // pixels above it.
        p.imagem(QLatin1String(hsbc[static_cast<int>(banda)]), 2, 2, 132, altura - 16);
        p.imagem(QLatin1String(real[static_cast<int>(banda)]), 2, 2, 132, altura - 4);
        break;
    }
    }
}

void nomeECodigoDoBanco(Pincel& p, TipoLayout tipo, Banda banda, double altura)
{
    logos(p, tipo, banda, altura);
    const bool entrega = banda == Banda::Entrega;
    if (tipo != TipoLayout::TBoleto021)
        p.texto(QStringLiteral("txtNomeBanco"), QStringLiteral("NOME DO BANCO"), 0, altura - 18, entrega ? 140 : 136, 16,
                entrega ? 12 : 13, Qt::AlignHCenter, true);
    // The delivery receipt moves the bank code 5 pixels to the right, but its box stays 84 pixels
    // wide in both cases.
    const double x1 = entrega ? 141 : 136, x2 = entrega ? 225 : 220;
    p.vertical(x1, 4, altura);
    p.vertical(x2, 4, altura);
    p.texto(QStringLiteral("txtCodigoBanco"), QStringLiteral("000-0"), x1, altura - 28, x2 - x1, 26, entrega ? 21 : 24,
            Qt::AlignHCenter, true);
}

// One of the three faces of the slip: the payer's receipt, the registration form or the
// compensation form.
void face(Band& band, TipoLayout tipo, Banda banda)
{
    Pincel p(band, banda);
    // Any band other than the receipt and the registration form gets the compensation grid, so the
    // delivery receipt must not be drawn through here.
    const Grade g = banda == Banda::Recibo ? kGradeRecibo : banda == Banda::Registro ? kGradeRegistro : kGradeCompensacao;
    const bool semRegistro = tipo == TipoLayout::TBoletoSemRegistro;
    const bool caixa104 = tipo == TipoLayout::TBoleto104;
    // Layouts without a CIP cell in the currency row.
    const bool semCip = caixa104 || semRegistro;
    // The unregistered layout's payer's receipt inserts a row for the beneficiary's address.
    const double d = semRegistro && banda == Banda::Recibo ? 30 : 0;

    // Header.
    nomeECodigoDoBanco(p, tipo, banda, g.cabecalho);
    // Each header variant names its own labels, so the fill cannot expect the same set in every
    // layout. The digit line of the 104 receipt, for example, is txtLinhaDigitavel4, although the
    // receipt's suffix is empty.
    if (banda == Banda::Recibo) {
        if (caixa104) {
            p.texto(QStringLiteral("lblReciboSacado"), QStringLiteral("Recibo do Pagador"), 581, 1, 125, 14, 12, Qt::AlignRight);
            p.texto(QStringLiteral("txtLinhaDigitavel4"), QString(), 224, 16, 481, 18, 16, Qt::AlignHCenter);
        } else if (semRegistro) {
            // At h 16 the title is wider than 285 pixels: the box reaches 5 pixels further right
            // (still clear of "Recibo do Sacado") rather than cutting its first letter.
            p.texto(QStringLiteral("lblCNR"), QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"), 225, 14, 290, 18, 16, Qt::AlignRight);
            p.texto(QStringLiteral("lblReciboSacado"), QStringLiteral("Recibo do Sacado"), 406, 14, 296, 18, 16, Qt::AlignRight);
        } else {
            p.texto(QStringLiteral("lblReciboPagador"), QString(), 225, 0, 481, 16, 13, Qt::AlignRight);
            // This box covers y 12 to 30 and the digit line below it 17 to 35, both right-aligned
            // over the same width. Text in both would collide unless one of them is moved, cleared
            // or hidden.
            p.texto(QStringLiteral("lblReciboSacado"), QStringLiteral("Recibo do Pagador"), 225, 12, 481, 18, 15, Qt::AlignRight);
            p.texto(QStringLiteral("txtLinhaDigitavel"), QString(), 225, 17, 481, 18, 15, Qt::AlignRight);
        }
    } else if (banda == Banda::Registro) {
        p.texto(QStringLiteral("lblFichaRegistro"), QStringLiteral("Ficha de Registro"), 225, 10, 481, 18, 15, Qt::AlignRight);
    } else {
        p.texto(QStringLiteral("txtLinhaDigitavel"), QString(), 225, g.cabecalho - 22, 481, 20, 16, Qt::AlignHCenter);
    }

    // Frame and rules.
    const double fundo = g.pagador + d;
    // Horizontal rules run to 717, one pixel past the right rule at 716, so that the corners
    // close.
    p.horizontal(0, 717, g.cabecalho);
    p.horizontal(0, 717, g.local);
    p.horizontal(0, 717, g.beneficiario);
    // Closes the extra address row. With d = 30 the receipt's rule falls at 83 + 30 = 113, and
    // whatever comes below this point has to add d as well.
    if (d > 0)
        p.horizontal(0, 717, g.beneficiario + d);
    p.horizontal(0, 717, g.documento + d);
    p.horizontal(0, 717, g.moeda + d);
    // These rules start at 512 and leave the instructions area on the left undivided.
    for (double y : g.direita)
        p.horizontal(512, 717, y + d);
    p.horizontal(0, 717, g.instrucoes + d);
    p.horizontal(0, 717, fundo);
    p.vertical(0, g.cabecalho, fundo);
    p.vertical(716, g.cabecalho, fundo);
    // Stops above the payer's row, whose own divider is drawn with that row.
    p.vertical(512, g.cabecalho, g.instrucoes + d);

    // Row 1: place of payment and due date.
    const bool parcela = semRegistro;
    const QString localPagamento =
        tipo == TipoLayout::TBoleto021
            ? QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)")
            : QStringLiteral("Local de Pagamento");
    p.texto(QStringLiteral("lblLocalPagamento"), localPagamento,
            3, g.cabecalho + 1, 506, 10, 8);
    p.texto(QStringLiteral("txtLocalPagamento"), QStringLiteral("LOCAL DE PAGAMENTO"), 8, g.cabecalho + 10, 500, 12, 11);
    // The unregistered layout splits the due date cell at 603 to make room for the instalment
    // number.
    if (parcela) {
        p.vertical(603, g.cabecalho, g.local);
        p.texto(QStringLiteral("lblParcela"), QStringLiteral("Parcela"), 519, g.cabecalho + 1, 80, 10, 8);
        p.texto(QStringLiteral("txtParcela"), QStringLiteral("0"), 516, g.cabecalho + 9, 87, 14, 12, Qt::AlignHCenter, true);
        p.legenda(QStringLiteral("Vencimento"), 608, g.cabecalho, 108);
        p.texto(QStringLiteral("txtDataVencimento"), QStringLiteral("00/00/0000"), 608, g.cabecalho + 9, 108, 14, 12,
                Qt::AlignHCenter, true);
    } else {
        p.legenda(QStringLiteral("Vencimento"), 512, g.cabecalho, 204);
        p.texto(QStringLiteral("txtDataVencimento"), QStringLiteral("00/00/0000"), 515, g.cabecalho + 9, 198, 14, 12,
                Qt::AlignRight, true);
    }

    // Row 2: beneficiary and agency/code.
    const double yb = g.local;
    p.legenda(beneficiario(tipo), 0, yb, 50, QStringLiteral("lblNomeCedente"));
    const bool comEndereco = !semRegistro;
    // With an address the name sits beside its caption, leaving the lower half of the row for the
    // address line. Without one it moves under the caption and starts near the left edge.
    p.texto(QStringLiteral("txtNomeCedente"), QStringLiteral("NOME DO BENEFICIÁRIO"), comEndereco ? 48 : (banda == Banda::Compensacao ? 6 : 8),
            comEndereco ? yb + 3 : yb + 12, 460, 12, 11);
    if (comEndereco)
        p.texto(QStringLiteral("txtEnderecoCedente"), QString(), 48, yb + 16, 460, 9, 7);
    p.legenda(banda == Banda::Recibo && !semRegistro ? QStringLiteral("Agência/Código Beneficiario")
                                                     : semRegistro ? QStringLiteral("Agência/Código Cedente")
                                                                   : QStringLiteral("Agência/Código Beneficiário"),
              512, yb, 204);
    p.texto(QStringLiteral("txtAgenciaCodigoCedente"), QStringLiteral("0000/0000000"), 515, yb + 10, 198, 13, 11, Qt::AlignRight);
    // Two address lines fit in the inserted 30 pixels: the second starts at 17 and ends at 29.
    if (d > 0) {
        const double ya = g.beneficiario;
        p.vertical(512, ya, ya + d);
        p.texto(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), QString(), 8, ya + 3, 500, 12, 9);
        p.texto(QStringLiteral("txtCedenteCEPEstado"), QString(), 8, ya + 17, 500, 12, 9);
        p.legenda(QStringLiteral("Para Uso do Banco"), 512, ya, 204);
    }

    // Row 3: the document.
    const double y3 = g.beneficiario + d;
    // Moves the first divider to 110 for the 104 layout, so that it lines up with the edge of the
    // bank-use cell in the row below.
    const double doc1 = caixa104 ? 110 : 125;
    struct Caixa {
        double x1, x2;
        const char* legenda;
        const char* dado;
        Qt::Alignment alinhamento;
    };
    const Caixa documento[] = {
        {0, doc1, vocabularioAntigo(tipo) ? "Data de Emissão" : "Data do Documento", "txtDataDocumento", Qt::AlignHCenter},
        {doc1, 229, "Número do Documento", "txtNumeroDocumento", Qt::AlignHCenter},
        {229, 309, "Espécie Doc.", "txtEspecieDocumento", Qt::AlignHCenter},
        {309, 381, "Aceite", "txtAceite", Qt::AlignHCenter},
        {381, 512, "Data do Processamento", "txtDataProcessamento", Qt::AlignHCenter},
        {512, 716, "Nosso Número", "txtNossoNumero", Qt::AlignRight},
    };
    // Column edges at 0 and 512 are skipped because the frame and the long vertical rule already
    // stand there.
    for (const Caixa& c : documento) {
        if (c.x1 > 0 && c.x1 < 512)
            p.vertical(c.x1, y3, y3 + (g.documento - g.beneficiario));
        p.legenda(QString::fromUtf8(c.legenda), c.x1, y3, c.x2 - c.x1);
        // The value is inset by 3 pixels on both sides: the cell from 229 to 309 gets a box at 232
        // that is 74 wide.
        p.texto(QLatin1String(c.dado), QString(), c.x1 + 3, y3 + 10, c.x2 - c.x1 - 6, 13, 11, c.alinhamento);
    }

    // Row 4: the currency.
    const double y4 = g.documento + d;
    // The spelling differs by band: with the suffix the names are txtCIP, txtCip2 and txtCIP3.
    const QString cip = banda == Banda::Recibo ? QStringLiteral("txtCIP") : banda == Banda::Registro ? QStringLiteral("txtCip") : QStringLiteral("txtCIP");
    // A vector, because the number of cells depends on the layout: five without CIP, six with it,
    // plus the amount cell that all of them share.
    std::vector<Caixa> moeda;
    if (caixa104)
        moeda = {{0, 110, "Uso do Banco", "txtUsoBanco", Qt::AlignHCenter},
                 {110, 168, "Carteira", "txtCarteira", Qt::AlignHCenter},
                 {168, 229, "Espécie Moeda", "txtEspecieMoeda", Qt::AlignHCenter},
                 {229, 381, "Quantidade Moeda ", "txtQuantidadeMoeda", Qt::AlignHCenter},
                 {381, 512, "xValor", "txtValorMoeda", Qt::AlignHCenter}};
    else if (semCip)
        moeda = {{0, 125, "Uso do Banco", "txtUsoBanco", Qt::AlignHCenter},
                 {125, 180, "Carteira", "txtCarteira", Qt::AlignHCenter},
                 {180, 229, "Espécie", "txtEspecieMoeda", Qt::AlignHCenter},
                 {229, 381, "Quantidade", "txtQuantidadeMoeda", Qt::AlignHCenter},
                 {381, 512, "Valor", "txtValorMoeda", Qt::AlignHCenter}};
    else
        moeda = {{0, 96, "Uso do Banco", "txtUsoBanco", Qt::AlignHCenter},
                 {96, 125, "CIP", nullptr, Qt::AlignHCenter},
                 {125, 180, "Carteira", "txtCarteira", Qt::AlignHCenter},
                 {180, 229, "Espécie", "txtEspecieMoeda", Qt::AlignHCenter},
                 {229, 381, "Quantidade", "txtQuantidadeMoeda", Qt::AlignHCenter},
                 {381, 512, "Valor", "txtValorMoeda", Qt::AlignHCenter}};
    moeda.push_back({512, 716, "(=) Valor do Documento", "txtValorDocumento", Qt::AlignRight});
    for (const Caixa& c : moeda) {
        if (c.x1 > 0 && c.x1 < 512)
            p.vertical(c.x1, y4, y4 + (g.moeda - g.documento));
        p.legenda(QString::fromUtf8(c.legenda), c.x1, y4, c.x2 - c.x1);
        // A null dado marks the CIP cell, whose name depends on the band and so cannot stand in
        // the table.
        const QString nome = c.dado ? QString::fromLatin1(c.dado) : cip;
        // The amount cell is recognised by its left edge, and gets bold, slightly larger text
        // placed one pixel higher.
        const bool valor = c.x1 == 512;
        p.texto(nome, QString(), c.x1 + 3, y4 + (valor ? 9 : 10), c.x2 - c.x1 - 6, 14, valor ? 12 : 11, c.alinhamento, valor);
    }

    // Row 5: the instructions and the values column.
    const double y5 = g.moeda + d;
    const QString legendaInstrucoes =
        vocabularioAntigo(tipo)
            ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)")
            : QStringLiteral("Instruções");
    p.legenda(legendaInstrucoes, 0, y5, 512, QStringLiteral("lblInstrucoes"));
    // The 021 layout needs a shorter memo to leave room for the key line beneath it. On the
    // receipt the memo runs from 144 to 239 and the key starts at 240; at 105 pixels it would
    // reach 249 and cover the key.
    const double alturaMemo = tipo == TipoLayout::TBoleto021 ? 95 : 105;
    p.memo(QStringLiteral("txtInstrucoes"), 8, y5 + 12, caixa104 ? 500 : 502, alturaMemo, caixa104 ? 8 : 9);
    if (tipo == TipoLayout::TBoleto021) {
        const double yChave = banda == Banda::Recibo ? 240 : banda == Banda::Registro ? 236 : 239;
        // Numbered 1 to 3 by face rather than by the band's suffix.
        Label& chave = p.texto(QString(), QString(), 5, yChave, 504, 12, 8, Qt::AlignLeft, true);
        // Replaces the empty name given above. The receipt has the value 1 and the compensation
        // form 3, so the names run from txtChaveASBACE1 to txtChaveASBACE3.
        chave.name = QStringLiteral("txtChaveASBACE%1").arg(static_cast<int>(banda));
    }
    const char* legendas[5][2] = {{"(-) Desconto/Abatimento", "lblDescontoAbatimento"},
                                  {"(-) Outras Deduções", "lblOutrasDeducoes"},
                                  {"(+) Mora/Multa", "lblMoraMulta"},
                                  {"(+) Outros Acréscimos", "lblOutrosAcrescimos"},
                                  {"(=) Valor Cobrado", "lblValorCobrado"}};
    // Only the printed captions change. The component names in the second column stay, so the fill
    // works alike for all layouts.
    if (caixa104) {
        legendas[0][0] = "(-) Desconto";
        legendas[1][0] = "(-) Outras Deduções/Abatimentos";
        legendas[2][0] = "(+) Mora/Multa/Juros";
    }
    const char* valores[5] = {"txtValorDescontoAbatimento", "txtValorDescontoAbatimentoB", "txtValorMoraMulta",
                              "txtValorMoraMultaB", "txtValorCobrado"};
    const double topos[6] = {g.moeda, g.direita[0], g.direita[1], g.direita[2], g.direita[3], g.instrucoes};
    // Each cell hangs from the rule above it. On the unregistered receipt the first starts at 132
    // + 30 = 162 and the second at 156 + 30 = 186.
    for (int i = 0; i < 5; ++i) {
        const double y = topos[i] + d;
        p.legenda(QString::fromUtf8(legendas[i][0]), 512, y, 204, QString::fromLatin1(legendas[i][1]));
        p.texto(QLatin1String(valores[i]), QString(), 515, y + 9, 198, 13, 11, Qt::AlignRight);
    }

    // Row 6: the payer.
    const double y6 = g.instrucoes + d;
    p.texto(QString(), pagador(tipo), 3, y6 + 3, 40, 10, 8);
    // Three lines of 12 pixels, ending 38 pixels into the row. The guarantor line further down
    // starts 12 pixels above the row's foot, which is 45 pixels into the receipt's row, so the two
    // do not touch.
    p.texto(QStringLiteral("txtSacadoNome"), QStringLiteral("NOME DO PAGADOR"), 40, y6 + 2, 462, 12, 11);
    p.texto(QStringLiteral("txtSacadoRuaNumeroComplemento"), QString(), 40, y6 + 14, 462, 12, 11);
    p.texto(QStringLiteral("txtSacadoCEPBairroCidadeEstado"), QString(), 40, y6 + 26, 462, 12, 11);
    p.vertical(512, y6, fundo);
    p.legenda(semRegistro ? QStringLiteral("CPF/CNPJ do Sacado") : QStringLiteral("CPF/CNPJ do Pagador"), 512, y6, 204);
    p.texto(QStringLiteral("txtSacadoCPFCGC"), QString(), 528, y6 + 10, 185, 24, 11);
    p.texto(QString(), QStringLiteral("Código de Baixa"), 515, y6 + 34, 80, 10, 8);
    p.texto(QStringLiteral("txtCodigoBaixa"), QString(), 590, y6 + 33, 123, 12, 9, Qt::AlignRight);
    // The registration form has no guarantor components, so looking up txtSacadoAvalistaNome2
    // finds nothing.
    if (banda != Banda::Registro) {
        p.texto(QStringLiteral("lblSacadoAvalista"), QStringLiteral("Sacador / Avalista "), 3, fundo - 12, 66, 11, 8);
        p.texto(QStringLiteral("txtSacadoAvalistaNome"), QString(), 70, fundo - 12, 308, 11, 8, Qt::AlignLeft, true);
        p.texto(QStringLiteral("txtSacadoAvalistaCPFCGC"), QString(), 381, fundo - 12, 128, 11, 8, Qt::AlignLeft, true);
    }

    // Below the grid.
    p.texto(QString(),
            banda == Banda::Compensacao ? QStringLiteral("Autenticação mecânica - Ficha de Compensação")
                                        : QStringLiteral("Autenticação mecânica"),
            516, fundo + 2, 190, 10, 8, Qt::AlignRight);
    if (banda == Banda::Recibo) {
        if (caixa104) {
            // Fixed position: the memo runs from 343 to 379, just above the cut at 380. The
            // receipt band of this layout is made taller than the general one to hold both.
            Memo& sac = p.memo(QStringLiteral("QRMemo1"), 43, 343, 633, 36, 9);
            sac.alignment = Qt::AlignHCenter;
            sac.lines = QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
                                       "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
                                       "Ouvidoria: 0800 725 7474 - caixa.gov.br");
            p.corte(380);
        } else {
            const QString banco = semRegistro ? QStringLiteral("banco sacado.") : QStringLiteral("banco pagador.");
            p.texto(QString(), QStringLiteral("Recebimento através do cheque núm.                             do banco"), 8,
                    fundo + 1, 500, 9, 8);
            p.texto(QString(), QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"), 8,
                    fundo + 10, 500, 9, 8);
            p.texto(QString(), banco, 8, fundo + 19, 500, 9, 8);
            // The inserted row pushes the cheque note down to end at 339 + 28 = 367, so the
            // regular cut at 343 would run through it.
            p.corte(semRegistro ? 383 : g.corte);
        }
    } else if (banda == Banda::Registro) {
        p.corte(g.corte);
    } else {
        // The bars start 7 pixels below the grid's last rule at 309 and must stay within the band,
        // whose height desenha sets.
        p.barras(caixa104 ? caixa(21, 316, 413, 50) : caixa(0, 316, 415, 49));
    }
}

void comprovanteEntrega(Band& band, TipoLayout tipo)
{
    // Draws on a fixed grid of its own and gives its components the suffix Entrega, as in
    // txtSacadoNomeEntrega.
    Pincel p(band, Banda::Entrega);
    nomeECodigoDoBanco(p, tipo, Banda::Entrega, 37);
    p.texto(QString(), QStringLiteral("Comprovante de Entrega"), 230, 12, 476, 18, 15, Qt::AlignRight);
    for (double y : {37.0, 61.0, 84.0, 109.0, 134.0, 160.0})
        p.horizontal(0, 717, y);
    p.vertical(0, 37, 160);
    p.vertical(716, 37, 160);
    // The inner rules end at different rows: 300 stops where the signature row begins, while 440
    // continues through it.
    p.vertical(300, 37, 109);
    p.vertical(440, 37, 134);
    // Unlike the cells of the other faces, these carry their own y, because one table covers
    // several rows.
    struct Caixa {
        double x1, x2, y;
        const char* legenda;
        const char* dado;
    };
    const Caixa caixas[] = {
        {0, 300, 37, "Beneficiário", "txtNomeCedente"},
        {300, 440, 37, "Agência/Código Beneficiário", "txtAgenciaCodigoCedente"},
        {0, 300, 61, "Pagador", "txtSacadoNome"},
        {300, 440, 61, "Nosso Número", "txtNossoNumero"},
        {0, 85, 84, "Vencimento", "txtDataVencimento"},
        {85, 203, 84, "N. do Documento", "txtNumeroDocumento"},
        {203, 300, 84, "Espécie Moeda", "txtEspecieMoeda"},
        {300, 440, 84, "Valor do Documento", "txtValorDocumento"},
        {617, 716, 134, "Data Processamento", "txtDataProcessamento"},
    };
    p.vertical(85, 84, 109);
    p.vertical(203, 84, 109);
    p.vertical(617, 134, 160);
    for (const Caixa& c : caixas) {
        p.legenda(QString::fromUtf8(c.legenda), c.x1, c.y, c.x2 - c.x1);
        // QByteArray compares the characters; comparing the two pointers would depend on how the
        // literals are stored.
        p.texto(QLatin1String(c.dado), QString(), c.x1 + 3, c.y + 11, c.x2 - c.x1 - 6, 12, 9,
                QByteArray(c.dado) == "txtEspecieMoeda" ? Qt::AlignHCenter : Qt::AlignLeft);
    }
    p.legenda(QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"), 440, 37, 276);
    const char* motivos[3][3] = {{"(  ) Mudou-se", "(  ) Recusado", "(  ) Desconhecido"},
                                 {"(  ) Ausente", "(  ) Não Procurado", "(  ) Endereço insuficiente"},
                                 {"(  ) Não existe n. indicado", "(  ) Falecido", "(  ) Outros(anotar no verso)"}};
    // Each column as wide as its longest reason, the last one ending inside the frame.
    const double colunas[4] = {444, 516, 610, 712};
    for (int coluna = 0; coluna < 3; ++coluna)
        for (int linha = 0; linha < 3; ++linha)
            p.texto(QString(), QString::fromUtf8(motivos[coluna][linha]), colunas[coluna], 50 + linha * 19,
                    colunas[coluna + 1] - colunas[coluna], 10, 8);
    // Six edges bound five cells. The rule is skipped for i = 0, where the frame already stands.
    const double divisoes[] = {0, 143, 232, 440, 529, 716};
    const char* assinaturas[] = {"Recebi(emos) o bloqueto", "Data", "Assinatura", "Data", "Entregador"};
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            p.vertical(divisoes[i], 109, 134);
        p.legenda(QString::fromUtf8(assinaturas[i]), divisoes[i], 109, divisoes[i + 1] - divisoes[i]);
    }
    p.texto(QStringLiteral("lblLocalPagamento"), QStringLiteral("Local de Pagamento"), 3, 135, 610, 10, 8);
    p.texto(QStringLiteral("txtLocalPagamento"), QString(), 8, 146, 600, 12, 9);
    p.corte(173);
}

} // namespace

const QStringList& logosTBoleto() { return kLogos; }

// Gives the full image name, with its exceptions, or an empty string where the band has no such
// image. Santander yields imgNomeBancoEntregaSantander, imgNomeBancoSantander,
// imgNomeBancoSantander2 and imgNomeBancoSantander3. HSBC leaves out the bank's name and ends in
// 03 on the compensation form.
QString nomeImagemLogo(const QString& logo, Banda banda)
{
    const bool hsbc = logo == QLatin1String("HSBC");
    switch (banda) {
    case Banda::Entrega:
        if (hsbc)
            return QStringLiteral("imgNomeBancoEntrega");
        if (logo == QLatin1String("Daycoval") || logo == QLatin1String("Fibra"))
            return {};
        return QStringLiteral("imgNomeBancoEntrega") + logo;
    case Banda::Recibo:
        if (hsbc)
            return QStringLiteral("imgNomeBanco");
        // These three carry a 1 on the receipt, where the other logos have no number.
        if (logo == QLatin1String("Daycoval") || logo == QLatin1String("Fibra") || logo == QLatin1String("Pine"))
            return QStringLiteral("imgNomeBanco") + logo + u'1';
        return QStringLiteral("imgNomeBanco") + logo;
    case Banda::Registro:
        if (hsbc)
            return QStringLiteral("imgNomeBanco2");
        // This name has a lower-case b in the middle, unlike its siblings, and has to be looked up
        // exactly so.
        if (logo == QLatin1String("Fibra"))
            return QStringLiteral("imgNomebancoFibra2");
        return QStringLiteral("imgNomeBanco") + logo + u'2';
    case Banda::Compensacao:
        if (hsbc)
            return QStringLiteral("imgNomeBanco03");
        return QStringLiteral("imgNomeBanco") + logo + u'3';
    }
    return {};
}

// Expects a layout with empty bands: it adds components without removing earlier ones, so a second
// call would duplicate them all.
void desenha(LayoutBoleto& layout)
{
    const TipoLayout tipo = layout.tipo();
    // Each height leaves room below the receipt's cut: 390 for the cut at 380, 388 for 383 and 367
    // for 343. posicaoCompensacao adds these heights up, so changing one also moves the place
    // where the form is expected.
    const double recibo = tipo == TipoLayout::TBoleto104 ? 390 : tipo == TipoLayout::TBoletoSemRegistro ? 388 : 367;
    layout.QRBandComprovanteEntrega().heightMm = mm(187);
    layout.QRSubDetail1().heightMm = mm(recibo);
    layout.QRFichaRegistro().heightMm = mm(339);
    layout.bandDetalhe().heightMm = mm(tipo == TipoLayout::TBoleto104 ? 380 : 378);
    comprovanteEntrega(layout.QRBandComprovanteEntrega(), tipo);
    face(layout.QRSubDetail1(), tipo, Banda::Recibo);
    face(layout.QRFichaRegistro(), tipo, Banda::Registro);
    face(layout.bandDetalhe(), tipo, Banda::Compensacao);
}

} // namespace boleto::impressao
