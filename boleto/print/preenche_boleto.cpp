// The fill of the general layout, TBoleto, with every bank's exceptions.
#include "boleto/codigo_barras.h"
#include "boleto/print/layout_desenho.h"
#include "boleto/print/logos.h"
#include "boleto/print/preenchimento.h"
#include "platform/report/components.h"

namespace boleto::impressao {

using namespace platform::report;

namespace {

// What happens to the bank's name in a band once its logo is chosen: emptied with the font set to
// 15 points, emptied with the font untouched, or kept beside the logo.
enum class NomeSobLogo { Esvazia15, Esvazia, Mantem };

struct LogoDoBanco {
    const char* banco;
    const char* logo;
    NomeSobLogo nome;
};

// Each bank code appears once, because the search in nomeBancoELogo stops at the first match. The
// second column must be a key that both nomeImagemLogo and logoBanco know.
constexpr LogoDoBanco kLogosPorBanco[] = {
    {"033", "Santander", NomeSobLogo::Esvazia15}, {"246", "ABC", NomeSobLogo::Esvazia15},
    {"212", "Original", NomeSobLogo::Esvazia15},  {"399", "HSBC", NomeSobLogo::Mantem},
    {"356", "Real", NomeSobLogo::Mantem},         {"748", "Sicredi", NomeSobLogo::Esvazia},
    {"341", "Itau", NomeSobLogo::Esvazia},        {"653", "Voiter", NomeSobLogo::Esvazia},
    {"756", "Sicoob", NomeSobLogo::Esvazia},      {"707", "Daycoval", NomeSobLogo::Esvazia},
    {"224", "Fibra", NomeSobLogo::Esvazia},       {"643", "Pine", NomeSobLogo::Esvazia},
    {"329", "QI", NomeSobLogo::Esvazia},          {"604", "Industrial", NomeSobLogo::Esvazia},
    {"457", "UY3", NomeSobLogo::Esvazia},         {"094", "Finaxis", NomeSobLogo::Esvazia},
    {"274", "BMP", NomeSobLogo::Esvazia},
};

// Adds the general layout's exceptions by bank to the shared steps inherited from Preenchimento.
// `banco` picks most of them; `correspondente` refines the captions and the beneficiary's name.
class FillBoleto : public Preenchimento {
public:
    using Preenchimento::Preenchimento;

    void nomeBancoELogo(Banda banda)
    {
        Label& nome = rotulo(banda, QStringLiteral("txtNomeBanco"));
        nome.caption = nomeDoBanco();
        // Every logo image is hidden first, so that at most the one of this slip's bank ends up
        // visible. A band without an image for a logo yields an empty name and is skipped.
        for (const QString& logo : logosTBoleto()) {
            const QString imagem = nomeImagemLogo(logo, banda);
            if (!imagem.isEmpty())
                L.imagem(imagem).visible = false;
        }
        for (const LogoDoBanco& l : kLogosPorBanco) {
            if (banco != QLatin1String(l.banco))
                continue;
            const QString imagem = nomeImagemLogo(QLatin1String(l.logo), banda);
            if (!imagem.isEmpty()) {
                Image& figura = L.imagem(imagem);
                figura.image = logoBanco(QLatin1String(l.logo));
                figura.visible = true;
            }
            if (l.nome == NomeSobLogo::Esvazia15)
                nome.font.pointSize = 15;
            if (l.nome != NomeSobLogo::Mantem)
                nome.caption.clear();
            // Banks with a row leave here, so the font sizes below apply only to banks without a
            // logo: 8 points for 004, 10 for the others.
            return;
        }
        nome.font.pointSize = banco == QLatin1String("004") ? 8 : 10;
    }

    QString codigo(Banda banda) const
    {
        // The printed code carries the bank's own check digit: 237 is 237-2 also for its
        // correspondent 707, and 094 is 094-9 in every part of the slip.
        if (banco == QLatin1String("748"))
            return QStringLiteral("748-X");
        if (banco == QLatin1String("329"))
            return QStringLiteral("329-8");
        Q_UNUSED(banda);
        return banco + u'-' + T.Cedente->ContaBancaria->Banco.Digito();
    }

    // Banks with a wording of their own return early; the rest get the general sentence around the
    // bank's name. Bank 237 gets the bare caption only with correspondent 229 or 707, and the
    // general sentence otherwise.
    QString legendaLocal(Banda banda) const
    {
        if (banco == QLatin1String("341"))
            return QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
        if (banco == QLatin1String("399"))
            return QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
        if (banco == QLatin1String("409"))
            return QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
        if (banco == QLatin1String("001") || banco == QLatin1String("329")
            || (banco == QLatin1String("237") && (correspondente == QLatin1String("229") || correspondente == QLatin1String("707"))))
            return QStringLiteral("Local de Pagamento");
        // Reads the name back from the band's label, so nomeBancoELogo must have run for this band
        // before; otherwise the label's earlier text would be printed.
        return QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ")
               + rotulo(banda, QStringLiteral("txtNomeBanco")).caption + u')';
    }

    // The name is upper-cased before the additions, which keep their own case. Correspondent 707
    // appends the bank in every band; 637 appends the CNPJ except in the Entrega band, and only
    // when the number is filled in.
    QString nomeCedente(Banda banda) const
    {
        QString nome = T.Cedente->Nome.toUpper();
        if (correspondente == QLatin1String("707"))
            nome += QStringLiteral(" / BANCO DAYCOVAL S.A");
        if (banda != Banda::Entrega && correspondente == QLatin1String("637") && !T.Cedente->NumeroCPFCGC.isEmpty())
            nome += QStringLiteral("      CNPJ: ") + T.Cedente->NumeroCPFCGC;
        return nome;
    }

    // Fills one band from top to bottom. The order matters at the start, where the
    // place-of-payment caption depends on the bank name label already being set.
    void banda(Banda banda)
    {
        nomeBancoELogo(banda);
        codigoBanco(banda, codigo(banda));
        poe(banda, QStringLiteral("lblLocalPagamento"), legendaLocal(banda));
        localPagamento(banda, banco != QLatin1String("409"), banco == QLatin1String("001") ? 7 : 8);
        poe(banda, QStringLiteral("txtNomeCedente"), nomeCedente(banda));
        camposComuns(banda);
        poe(banda, QStringLiteral("txtEspecieMoeda"), banco == QLatin1String("399") ? QStringLiteral("REAL") : QStringLiteral("R$"));
        // The Entrega band ends here: document data, instructions, values and payer are filled
        // only in the other bands.
        if (banda == Banda::Entrega)
            return;
        responsabilidade(banda);
        camposDoDocumento(banda);
        poe(banda, QStringLiteral("txtEspecieDocumento"), banco == QLatin1String("399") ? QStringLiteral("PD") : textos.EspecieDocumento);
        instrucoesDaBanda(banda);
        // Bank 033 prints "RCR" for carteira 101; the same 101 at another bank, or another
        // carteira at 033, is printed as it stands.
        poe(banda, QStringLiteral("txtCarteira"),
            banco == QLatin1String("033") && textos.Carteira == QLatin1String("101") ? QStringLiteral("RCR") : textos.Carteira);
        // The flag is true only for bank 341 with CobrancaRegistrada equal to 0.
        valores(banda, banco == QLatin1String("341") && T.CobrancaRegistrada == 0);
        pagador(banda);
        // Bank 399 leaves this field blank when CobrancaRegistrada is 0; in all other cases it
        // repeats the nosso número.
        poe(banda, QStringLiteral("txtCodigoBaixa"),
            banco == QLatin1String("399") && T.CobrancaRegistrada == 0 ? QString() : textos.NossoNumero);
        enderecoBeneficiario(banda, !T.Cedente->EnderecoCedente.isEmpty());
        if (banda != Banda::Registro)
            avalista(banda);
        if (banda == Banda::Recibo)
            linhaDigitavelDoRecibo();
    }
};

} // namespace

// Prepares the working texts and the instruction list first, then fills band by band, and sets the
// digit line and bars once at the end.
void PreencherBoleto(TTitulo& titulo, LayoutBoleto& layout)
{
    FillBoleto f(titulo, layout);
    const TCedente& cedente = titulo.Cedente;
    // Bank 399 passes the beneficiary code alone; the others put the agency in front, so agency
    // 1234 and code 56789 give "1234/56789".
    f.textosDeTrabalho(f.banco == QLatin1String("399") ? cedente.CodigoCedente
                                                       : cedente.ContaBancaria->CodigoAgencia + u'/' + cedente.CodigoCedente,
                       cedente.ContaBancaria->ImprimirDigitoBoleto == 1);

    // Bank 329 puts the slip's own instructions before the standard lines, the other banks after
    // them. The two opposite tests ensure they are added exactly once, and the fiduciary lines
    // close the list in both cases.
    if (f.banco == QLatin1String("329"))
        f.instrucoes << titulo.Instrucoes;
    f.instrucoes << f.linhasPadrao();
    if (f.banco != QLatin1String("329"))
        f.instrucoes << titulo.Instrucoes;
    f.instrucoes << f.linhasFiduciarias();

    layout.titulo = QStringLiteral(" Cobrança - ") + titulo.NumeroDocumento + QStringLiteral("  ") + f.nomeDoBanco()
                    + QStringLiteral(" - Sacado: ") + titulo.Sacado->Nome;

    // The list must be complete by now, since the bands are filled from the state held in `f`.
    f.porBanda([&f](Banda banda) { f.banda(banda); });
    f.linhaDigitavelEBarras();
}

} // namespace boleto::impressao
