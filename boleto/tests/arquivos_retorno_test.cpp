// Return files: the sample files of the four layouts read into slips, the classification and
// the bank messages, and malformed files that must fail cleanly without touching the slips.
#include "boleto/arquivos/layouts.h"
#include "boleto/arquivos/leitura_retorno.h"
#include "boleto/tests/arquivos_fixture.h"

#include <QFileInfo>
#include <QStringEncoder>

using namespace boleto;
using namespace boleto::demo;
using namespace arquivos_teste;

namespace {

QString amostra(LayoutDemo layout)
{
    return qEnvironmentVariable("QUADREL_SOURCE_DIR") + QStringLiteral("/boleto/demo/amostras/")
        + arquivoRetornoAmostra(layout);
}

TCobranca le(const QString& arquivo)
{
    registraClassesBancos();
    TCobranca c;
    c.NomeArquivo = arquivo;
    EXPECT_TRUE(c.LerRetorno()) << arquivo.toStdString();
    return c;
}

} // namespace

TEST(Retorno, Cnab400Of341ReadsIntoSlips)
{
    const TCobranca c = le(amostra(LayoutDemo::Itau400));
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
    EXPECT_EQ(c.NumeroArquivo, 7);
    EXPECT_EQ(c.DataArquivo, TDateTime::fromDate(2026, 3, 16));
    ASSERT_EQ(c.Titulos.Count(), 3);
    const TTitulo& t = c.Titulos[0];
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.SeuNumero, "NF1001");
    EXPECT_EQ(t.NossoNumero, "00001000");
    EXPECT_EQ(t.Carteira, "109");
    EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edDuplicataMercantil);
    EXPECT_EQ(t.ValorDocumento, Currency::parse("100.00"));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::parse("2.50"));
    EXPECT_EQ(t.ValorMoraJuros, Currency::parse("1.50"));
    EXPECT_EQ(t.DataCredito, TDateTime::fromDate(2026, 4, 13));
    EXPECT_EQ(t.Cedente->Nome, "FRIGORIFICO DEMONSTRACAO LTDA");
    EXPECT_EQ(t.Cedente->TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), "341");
    EXPECT_EQ(t.Cedente->ContaBancaria->NumeroConta, "12345");
    EXPECT_EQ(t.Cedente->CodigoCedente, "12345");
    EXPECT_EQ(t.Cedente->DigitoCodigoCedente, "7");
    EXPECT_EQ(t.Sacado->Nome, "ACOUGUE EXEMPLO ME");
    EXPECT_EQ(t.Sacado->TipoInscricao, TTipoInscricao::tiOutro);
    // The second slip's credit date is six zeros: no date.
    EXPECT_EQ(c.Titulos[1].TipoOcorrencia, TTipoOcorrencia::toRetornoBaixado);
    EXPECT_EQ(c.Titulos[1].DataCredito, TDateTime());

    EXPECT_EQ(le(amostra(LayoutDemo::Indusval400)).Titulos[0].Cedente->ContaBancaria->Banco.Codigo(), "653");
}

TEST(Retorno, Cnab240Of104ReadsSegmentsTAndU)
{
    const TCobranca c = le(amostra(LayoutDemo::Caixa240));
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(c.NumeroArquivo, 7);
    EXPECT_EQ(c.DataArquivo, TDateTime::fromDate(2026, 3, 16));
    ASSERT_EQ(c.Titulos.Count(), 3);
    const TTitulo& t = c.Titulos[0];
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero, "0000001000");
    EXPECT_EQ(t.SeuNumero, "NF1001");
    EXPECT_EQ(t.DataVencimento, TDateTime::fromDate(2026, 4, 10));
    EXPECT_EQ(t.ValorDocumento, Currency::parse("100.00"));
    EXPECT_EQ(t.ValorMoraJuros, Currency::parse("1.50"));
    EXPECT_EQ(t.DataCredito, TDateTime::fromDate(2026, 4, 13));
    EXPECT_EQ(t.Sacado->TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_EQ(t.Sacado->NumeroCPFCGC, "000012345678909");
    EXPECT_EQ(t.Cedente->Nome, "FRIGORIFICO DEMONSTRACAO LTDA");
    EXPECT_EQ(t.Cedente->CodigoCedente, "0000000000123456");
    EXPECT_EQ(t.Cedente->ContaBancaria->CodigoAgencia, "00057");
    EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), "104");
    EXPECT_EQ(c.Titulos[1].TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroConfirmado);
    EXPECT_EQ(c.Titulos[1].DataCredito, TDateTime());
}

TEST(Retorno, Cnab400Of104ReadsIntoSlips)
{
    const TCobranca c = le(amostra(LayoutDemo::Caixa400));
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 7);
    ASSERT_EQ(c.Titulos.Count(), 3);
    EXPECT_EQ(c.Titulos[0].TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(c.Titulos[0].MotivoRejeicaoComando, "021");
    EXPECT_EQ(c.Titulos[0].NossoNumero, "0000001000");
    EXPECT_EQ(c.Titulos[0].Carteira, "12");
    EXPECT_EQ(c.Titulos[0].DataCredito, TDateTime::fromDate(2026, 4, 13));
    EXPECT_EQ(c.Titulos[1].TipoOcorrencia, TTipoOcorrencia::toRetornoBaixado);
    EXPECT_EQ(c.Titulos[1].DataCredito, TDateTime());
}

TEST(Retorno, OccurrenceCodesAndCenturies)
{
    PastaTemporaria pasta;
    struct Caso {
        LayoutDemo layout;
        int de;
        const char* codigo;
        TTipoOcorrencia esperada;
    };
    using O = TTipoOcorrencia;
    for (const Caso& c : {Caso{LayoutDemo::Itau400, 109, "08", O::toRetornoLiquidado},
                          Caso{LayoutDemo::Itau400, 109, "99", O::toRetornoOutrasOcorrencias},
                          Caso{LayoutDemo::Itau400, 109, "51", O::toRetornoDebitoTarifas},
                          Caso{LayoutDemo::Caixa400, 80, "099", O::toRetornoRegistroRecusado},
                          Caso{LayoutDemo::Caixa400, 80, "077", O::toRetornoOutrasOcorrencias},
                          Caso{LayoutDemo::Caixa240, 16, "99", O::toRetornoOutrasOcorrencias},
                          Caso{LayoutDemo::Caixa240, 16, "17", O::toRetornoLiquidado}}) {
        QStringList linhas = retornoDemo(c.layout, 1);
        linhas[c.layout == LayoutDemo::Caixa240 ? 2 : 1].replace(c.de - 1, static_cast<qsizetype>(strlen(c.codigo)),
                                                                  QLatin1String(c.codigo));
        EXPECT_EQ(le(pasta.grava(linhas)).Titulos[0].TipoOcorrencia, c.esperada) << c.codigo;
    }
    for (const auto& [ano, esperado] : {std::pair{"69", 2069}, std::pair{"70", 1970}}) {
        QStringList linhas = retornoDemo(LayoutDemo::Itau400, 1);
        linhas[0].replace(98, 2, QLatin1String(ano));
        EXPECT_EQ(le(pasta.grava(linhas)).DataArquivo.date().year(), esperado);
    }
}

TEST(Retorno, SlipsShareAPayeeOrPayerOnlyWhileTheLinesNameTheSameOne)
{
    registraClassesBancos();
    PastaTemporaria pasta;
    // The third slip's line names another account (none for CNAB 240, whose payee is the
    // file's) and another payer.
    struct Caso {
        LayoutDemo layout;
        int linhaTerceiro;
        int posicaoConta; // 0-based; -1: the payee comes from the file header
        int posicaoSacado;
    };
    for (const Caso& c : {Caso{LayoutDemo::Itau400, 3, 23, 324}, Caso{LayoutDemo::Caixa400, 3, 21, 324},
                          Caso{LayoutDemo::Caixa240, 6, -1, 148}}) {
        QStringList linhas = retornoDemo(c.layout, 3);
        if (c.posicaoConta >= 0)
            linhas[c.linhaTerceiro][c.posicaoConta] = u'9';
        linhas[c.linhaTerceiro][c.posicaoSacado] = u'Z';
        TCobranca lida = le(pasta.grava(linhas));
        ASSERT_EQ(lida.Titulos.Count(), 3);
        const TTitulo& primeiro = lida.Titulos[0];
        const TTitulo& segundo = lida.Titulos[1];
        const TTitulo& terceiro = lida.Titulos[2];
        EXPECT_TRUE(primeiro.Cedente.mesmoValor(segundo.Cedente));
        EXPECT_TRUE(primeiro.Sacado.mesmoValor(segundo.Sacado));
        EXPECT_EQ(terceiro.Cedente.mesmoValor(segundo.Cedente), c.posicaoConta < 0);
        EXPECT_FALSE(terceiro.Sacado.mesmoValor(segundo.Sacado));
        EXPECT_EQ(segundo.Sacado->Nome, "ACOUGUE EXEMPLO ME");
        EXPECT_EQ(terceiro.Sacado->Nome, "ZCOUGUE EXEMPLO ME");
        if (c.posicaoConta >= 0) {
            EXPECT_TRUE(terceiro.Cedente->ContaBancaria->NumeroConta.startsWith(u'9'));
            EXPECT_FALSE(segundo.Cedente->ContaBancaria->NumeroConta.startsWith(u'9'));
        }
        EXPECT_EQ(terceiro.Cedente->Nome, "FRIGORIFICO DEMONSTRACAO LTDA");

        // Changing one slip's parties leaves the others as read.
        lida.Titulos[0].Cedente->Nome = "OUTRO";
        lida.Titulos[0].Sacado->Nome = "OUTRO";
        EXPECT_EQ(segundo.Cedente->Nome, "FRIGORIFICO DEMONSTRACAO LTDA");
        EXPECT_EQ(segundo.Sacado->Nome, "ACOUGUE EXEMPLO ME");
    }
}

TEST(Retorno, ClassificationAndBankMessages)
{
    PastaTemporaria pasta;
    const auto falha = [&](const QStringList& linhas) {
        TCobranca c = cobrancaComUmTitulo(pasta.grava(linhas));
        const QString m = mensagem([&] { c.LerRetorno(); });
        EXPECT_EQ(c.Titulos.Count(), 1);
        EXPECT_EQ(c.Titulos[0].SeuNumero, "ANTERIOR");
        return m;
    };
    const QString nome = pasta.caminho(QStringLiteral("retorno.ret"));

    QStringList banco999 = retornoDemo(LayoutDemo::Itau400, 1);
    banco999[0].replace(76, 3, QStringLiteral("999"));
    EXPECT_EQ(falha(banco999),
              QString::fromUtf8("Processamento de arquivos remessa / retorno para o banco 999 não está disponível "
                                "(arquivo %1, linha 1)")
                  .arg(nome));
    QStringList naoRetorno = retornoDemo(LayoutDemo::Itau400, 1);
    naoRetorno[0].replace(0, 2, QStringLiteral("01"));
    EXPECT_EQ(falha(naoRetorno), nome + QString::fromUtf8(" não é um arquivo de retorno de cobrança com layout CNAB400 (linha 1)"));
    QStringList remessa240 = retornoDemo(LayoutDemo::Caixa240, 1);
    remessa240[0][142] = u'1';
    EXPECT_EQ(falha(remessa240), nome + QString::fromUtf8(" não é um arquivo de retorno de cobrança com layout CNAB240 (linha 1)"));
    EXPECT_EQ(falha({"curta", "curta", "curta"}),
              nome + QString::fromUtf8(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400 (linha 1)"));
    // CR CR LF ends two lines, the second empty: no record of the layout.
    const QString crCrLf = pasta.gravaBytes(retornoDemo(LayoutDemo::Itau400, 1).join(QStringLiteral("\r\r\n")).toLatin1() + "\r\r\n");
    TCobranca comCrCrLf = cobrancaComUmTitulo(crCrLf);
    EXPECT_EQ(mensagem([&] { comCrCrLf.LerRetorno(); }),
              QStringLiteral("Arquivo %1, linha 2: o registro tem 0 posições; o layout pede 400").arg(nome));
    QStringList bradesco = retornoDemo(LayoutDemo::Itau400, 1);
    bradesco[0].replace(76, 3, QStringLiteral("033"));
    EXPECT_EQ(falha(bradesco),
              QString::fromUtf8("Processamento de arquivo retorno não está disponível para o banco 033 - Santander "
                                "(arquivo %1, linha 1)")
                  .arg(nome));
    QStringList lote = retornoDemo(LayoutDemo::Caixa240, 1);
    lote[1].replace(8, 3, QStringLiteral("T02"));
    EXPECT_EQ(falha(lote), QString::fromUtf8("Este não é um lote de retorno de cobrança (arquivo %1, linha 2)").arg(nome));
    QStringList header = retornoDemo(LayoutDemo::Caixa240, 1);
    header[0][7] = u'1';
    EXPECT_EQ(falha(header), QString::fromUtf8("Este não é um registro HEADER válido para arquivo de retorno de cobrança com "
                                               "layout CNAB240 (arquivo %1, linha 1)")
                                 .arg(nome));

    TCobranca inexistente = cobrancaComUmTitulo(pasta.caminho(QStringLiteral("nada.ret")));
    EXPECT_EQ(mensagem([&] { inexistente.LerRetorno(); }),
              QString::fromUtf8("O arquivo %1 não foi localizado").arg(inexistente.NomeArquivo));

    // Fewer than three lines: false, and nothing changes.
    TCobranca duas = cobrancaComUmTitulo(pasta.grava(retornoDemo(LayoutDemo::Itau400, 0).mid(0, 2)));
    duas.LayoutArquivo = TLayoutArquivo::laOutro;
    duas.TipoMovimento = TTipoMovimento::tmRemessa;
    EXPECT_FALSE(duas.LerRetorno());
    EXPECT_EQ(duas.LayoutArquivo, TLayoutArquivo::laOutro);
    EXPECT_EQ(duas.TipoMovimento, TTipoMovimento::tmRemessa);
    EXPECT_EQ(duas.Titulos.Count(), 1);
}

TEST(Retorno, BankReadersNamedDirectly)
{
    registraClassesBancos();
    TCobranca c;
    c.NomeArquivo = QStringLiteral("x.ret");
    EXPECT_EQ(mensagem([&] { lerRetorno(c, "104", {}); }),
              QString::fromUtf8("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(mensagem([&] { lerRetorno(c, "341", {}); }),
              QString::fromUtf8("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(mensagem([&] { lerRetorno(c, "104", {QString(241, u'0')}); }),
              QString::fromUtf8("Tamanho de registro inválido: 241 (arquivo x.ret, linha 1)"));
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laOutro);
    QStringList itau = retornoDemo(LayoutDemo::Itau400, 1);
    EXPECT_EQ(mensagem([&] { lerRetorno(c, "104", itau); }),
              QString::fromUtf8("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal (arquivo x.ret, linha 1)"));
    EXPECT_EQ(mensagem([&] { lerRetorno(c, "653", itau); }),
              QString::fromUtf8("Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter (arquivo x.ret, linha 1)"));
    itau[0].replace(0, 2, QStringLiteral("01"));
    EXPECT_EQ(mensagem([&] { lerRetorno(c, "341", itau); }),
              QString::fromUtf8("x.ret não é um arquivo de retorno de cobrança (linha 1)"));
    QStringList caixa240 = retornoDemo(LayoutDemo::Caixa240, 1);
    caixa240[0].replace(0, 3, QStringLiteral("341"));
    EXPECT_EQ(mensagem([&] { lerRetorno(c, "104", caixa240); }),
              QString::fromUtf8("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal (arquivo x.ret, linha 1)"));
}

TEST(Retorno, MalformedFilesNameTheFileAndLineAndKeepTheSlips)
{
    PastaTemporaria pasta;
    const QString nome = pasta.caminho(QStringLiteral("retorno.ret"));
    struct Caso {
        const char* caso;
        LayoutDemo layout;
        std::function<void(QStringList&)> estraga;
        QString esperado;
    };
    const Caso casos[] = {
        {"short line", LayoutDemo::Itau400, [](QStringList& l) { l[1].chop(1); },
         "linha 2: o registro tem 399 posições; o layout pede 400"},
        {"long line", LayoutDemo::Caixa240, [](QStringList& l) { l[3] += u' '; },
         "linha 4: o registro tem 241 posições; o layout pede 240"},
        {"truncated", LayoutDemo::Itau400, [](QStringList& l) { l.removeLast(); },
         "linha 3: o arquivo termina sem o registro trailer; pode estar incompleto"},
        {"bad amount", LayoutDemo::Itau400, [](QStringList& l) { l[1][160] = u'X'; },
         "linha 2: número inválido nas posições 153 a 165 (\"00000000X0000\")"},
        {"bad date", LayoutDemo::Caixa400, [](QStringList& l) { l[1].replace(293, 6, QStringLiteral("310226")); },
         "linha 2: data inválida nas posições 294 a 299 (\"310226\")"},
        {"bad code", LayoutDemo::Caixa400, [](QStringList& l) { l[1].replace(79, 3, QStringLiteral("0A1")); },
         "linha 2: número inválido nas posições 80 a 82 (\"0A1\")"},
        {"T without U", LayoutDemo::Caixa240, [](QStringList& l) { l.removeAt(3); },
         "linha 4: o segmento T da linha 3 não é seguido do seu segmento U"},
        {"unknown segment", LayoutDemo::Caixa240, [](QStringList& l) { l[2][13] = u'Y'; },
         "linha 3: esperava o segmento T de um título, encontrou o registro \"3\" segmento \"Y\""},
    };
    for (const Caso& c : casos) {
        QStringList linhas = retornoDemo(c.layout, 2);
        c.estraga(linhas);
        TCobranca cobranca = cobrancaComUmTitulo(pasta.grava(linhas));
        cobranca.NumeroArquivo = 42;
        EXPECT_EQ(mensagem([&] { cobranca.LerRetorno(); }),
                  QStringLiteral("Arquivo %1, %2").arg(nome, c.esperado)) << c.caso;
        ASSERT_EQ(cobranca.Titulos.Count(), 1) << c.caso;
        EXPECT_EQ(cobranca.Titulos[0].SeuNumero, "ANTERIOR") << c.caso;
        EXPECT_EQ(cobranca.NumeroArquivo, 42) << c.caso;
    }
}

TEST(Retorno, FilesLargerThanABlockReadWhole)
{
    registraClassesBancos();
    PastaTemporaria pasta;
    // 3,000 slips make about 1.2 MB: block boundaries fall inside lines.
    const int titulos = 3000;
    const TCobranca c = le(pasta.grava(retornoDemo(LayoutDemo::Itau400, titulos)));
    ASSERT_EQ(c.Titulos.Count(), titulos);
    for (int k = 0; k < titulos; ++k)
        ASSERT_EQ(c.Titulos[k].SeuNumero, QStringLiteral("NF%1").arg(1001 + k)) << k;

    // A line longer than a block, an empty line, a lone CR and no final line break: the file read
    // by blocks gives the lines its text gives.
    const QByteArray longa(1600000, 'x');
    const QByteArray bytes = "a\r\n" + longa + "\r\n\nc\rd\n" + longa + "b";
    const QStringList esperadas{"a", QString::fromLatin1(longa), "", "c", "d", QString::fromLatin1(longa + "b")};
    EXPECT_EQ(arquivos::linhasDoTexto(bytes), esperadas);
    EXPECT_EQ(arquivos::leLinhas(pasta.gravaBytes(bytes, QStringLiteral("longa.txt"))), esperadas);

    // The CR of a CR LF as the last byte of a 1 MiB block and its LF as the first of the next.
    const QByteArray corte = QByteArray((1 << 20) - 1, 'y') + "\r\nb\r";
    EXPECT_EQ(arquivos::leLinhas(pasta.gravaBytes(corte, QStringLiteral("corte.txt"))),
              (QStringList{QString((1 << 20) - 1, u'y'), "b"}));
}

TEST(Retorno, EncodingsAndLineEnds)
{
    PastaTemporaria pasta;
    const QString texto = retornoDemo(LayoutDemo::Itau400, 2).join(u'\n');
    // LF alone, a UTF-8 byte-order mark, and UTF-16 with its mark all read the same.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    for (const QByteArray& bytes : {texto.toLatin1(), QByteArray("\xEF\xBB\xBF") + texto.toUtf8(),
                                    QByteArray(utf16.encode(texto))}) {
        EXPECT_EQ(le(pasta.gravaBytes(bytes)).Titulos.Count(), 2);
    }
    // UTF-16 without its mark is another encoding: a clear error, no slips.
    QStringEncoder semMarca(QStringEncoder::Utf16LE);
    TCobranca c = cobrancaComUmTitulo(pasta.gravaBytes(semMarca.encode(texto)));
    EXPECT_TRUE(mensagem([&] { c.LerRetorno(); }).contains(QStringLiteral("CNAB240 ou CNAB400")));
    EXPECT_EQ(c.Titulos.Count(), 1);
}

// Files of systems that end lines with CR alone read as those with CR LF.
TEST(Retorno, LinesEndedByCarriageReturnAlone)
{
    PastaTemporaria pasta;
    for (const LayoutDemo layout : {LayoutDemo::Itau400, LayoutDemo::Caixa240, LayoutDemo::Caixa400}) {
        SCOPED_TRACE(int(layout));
        const QString texto = retornoDemo(layout, 2).join(u'\r');
        for (const QByteArray& bytes : {texto.toLatin1(), texto.toLatin1() + "\r", texto.toLatin1() + "\r\r\x1A",
                                        QByteArray("\xEF\xBB\xBF") + texto.toUtf8() + "\r"}) {
            const TCobranca lida = le(pasta.gravaBytes(bytes));
            ASSERT_EQ(lida.Titulos.Count(), 2);
            EXPECT_EQ(lida.Titulos[1].SeuNumero, "NF1002");
        }
    }
    // More than a block of them.
    const int titulos = 3000;
    const TCobranca muitos = le(pasta.gravaBytes(retornoDemo(LayoutDemo::Itau400, titulos).join(u'\r').toLatin1()));
    ASSERT_EQ(muitos.Titulos.Count(), titulos);
    EXPECT_EQ(muitos.Titulos[titulos - 1].SeuNumero, QStringLiteral("NF%1").arg(1000 + titulos));
    // A CR ends a line in a file with LF too.
    EXPECT_EQ(arquivos::linhasDoTexto("a\rb\nc\r\n"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(arquivos::linhasDoTexto("a\rb\r\rc"), (QStringList{"a", "b", "", "c"}));
}

// Without a byte-order mark each line is read on its own: a line of UTF-8 as UTF-8, any other in
// Windows-1252, the code page the banks' systems write, where a dash or a euro sign in a payer's
// name is that sign, never a control character.
TEST(Retorno, WithoutAMarkEachLineIsUtf8OrWindows1252)
{
    registraClassesBancos();
    PastaTemporaria pasta;
    const QStringList linhas = retornoDemo(LayoutDemo::Itau400, 2);
    QByteArray bytes;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString linha = linhas[i];
        if (i == 1)
            bytes += linha.toLatin1().replace(324, 4, "\x96\x80\xC7\xE3") + "\r\n";
        else if (i == 2)
            bytes += linha.replace(324, 4, QString::fromUtf8("–€ÇÃ")).toUtf8() + "\r\n";
        else
            bytes += linha.toLatin1() + "\r\n";
    }
    const TCobranca lida = le(pasta.gravaBytes(bytes));
    ASSERT_EQ(lida.Titulos.Count(), 2);
    EXPECT_EQ(lida.Titulos[0].Sacado->Nome.left(4), QString::fromUtf8("–€Çã"));
    EXPECT_EQ(lida.Titulos[1].Sacado->Nome.left(4), QString::fromUtf8("–€ÇÃ"));
}

namespace {

// `linha` with positions `de` to `ate` (from 1) holding `campo`, blank-filled to the field's bytes.
QByteArray comCampo(QByteArray linha, int de, int ate, const QByteArray& campo)
{
    const int largura = ate - de + 1;
    EXPECT_LE(campo.size(), largura) << campo.constData();
    return linha.replace(de - 1, largura, campo + QByteArray(largura - campo.size(), ' '));
}

QByteArray comLinhasCrLf(const QList<QByteArray>& linhas)
{
    QByteArray bytes;
    for (const QByteArray& linha : linhas)
        bytes += linha + "\r\n";
    return bytes;
}

QList<QByteArray> bytesDe(const QStringList& linhas)
{
    QList<QByteArray> bytes;
    for (const QString& linha : linhas)
        bytes << linha.toLatin1();
    return bytes;
}

} // namespace

// CNAB positions are the bytes of a record in its single-byte form. A writer that fits each field
// to its bytes in UTF-8 writes records of 400 (or 240) bytes that are fewer characters when a
// name holds accented letters: such records are read by their bytes, each field decoded alone,
// in every return layout; the payee's name in the header and the payer's in a detail read
// right, and so does every field after them.
TEST(Retorno, Utf8RecordsOfTheLayoutsBytesAreReadByTheirBytes)
{
    PastaTemporaria pasta;
    const QByteArray cedente = "FRIGOR\xC3\x8D" "FICO S\xC3\x83O JOS\xC3\x89 LTDA"; // 25 characters, 28 bytes
    const QByteArray sacado = "JO\xC3\x83O DA CONCEI\xC3\x87\xC3\x83O";            // 17 characters, 20 bytes
    struct Caso {
        LayoutDemo layout;
        int linhaDoSacado; // the payer's record of the first slip (from 0)
        int nomeCedenteDe, nomeCedenteAte, nomeSacadoDe, nomeSacadoAte;
        const char* nossoNumero;
    };
    const Caso casos[] = {
        {LayoutDemo::Itau400, 1, 47, 76, 325, 354, "00001000"},
        {LayoutDemo::Indusval400, 1, 47, 76, 325, 354, "00001000"},
        {LayoutDemo::Caixa400, 1, 47, 76, 325, 354, "0000001000"},
        {LayoutDemo::Caixa240, 2, 73, 102, 149, 188, "0000001000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.layout));
        QList<QByteArray> linhas = bytesDe(retornoDemo(c.layout, 2));
        linhas[0] = comCampo(linhas[0], c.nomeCedenteDe, c.nomeCedenteAte, cedente);
        linhas[c.linhaDoSacado] = comCampo(linhas[c.linhaDoSacado], c.nomeSacadoDe, c.nomeSacadoAte, sacado);
        // Without a byte-order mark and with UTF-8's.
        for (const QByteArray& marca : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
            const TCobranca lida = le(pasta.gravaBytes(marca + comLinhasCrLf(linhas)));
            ASSERT_EQ(lida.Titulos.Count(), 2);
            const TTitulo& t = lida.Titulos[0];
            EXPECT_EQ(t.Cedente->Nome, QString::fromUtf8("FRIGORÍFICO SÃO JOSÉ LTDA"));
            EXPECT_EQ(t.Sacado->Nome, QString::fromUtf8("JOÃO DA CONCEIÇÃO"));
            EXPECT_EQ(t.NossoNumero, c.nossoNumero);
            EXPECT_EQ(t.ValorDocumento, Currency::parse("100.00"));
            EXPECT_EQ(t.DataCredito, TDateTime::fromDate(2026, 4, 13));
            EXPECT_EQ(lida.NumeroArquivo, 7);
            EXPECT_EQ(lida.DataArquivo, TDateTime::fromDate(2026, 3, 16));
        }
    }
}

// A field's edge may cut a character of several bytes: a writer that fits a long name to its
// bytes leaves the start of its last character, or a record is UTF-8 across the edge. The cut
// character lies in neither field whole and is left out; a field that is Windows-1252 keeps
// every byte; a byte of an accented letter in a number is refused; a record that is the layout's
// length neither in bytes nor in characters is refused as before.
TEST(Retorno, AFieldEdgeInsideACharacterAndRecordsOfNeitherLength)
{
    PastaTemporaria pasta;
    const QList<QByteArray> original = bytesDe(retornoDemo(LayoutDemo::Itau400, 2));
    struct Caso {
        const char* caso;
        std::function<QByteArray(QByteArray)> muda; // the first slip's detail record
        QString sacado;                               // its payer's name, or the refusal
    };
    const auto nome = [](const QByteArray& campo) { return [campo](QByteArray l) { return comCampo(l, 325, 354, campo); }; };
    const Caso casos[] = {
        {"a UTF-8 name cut to 30 bytes inside its last character",
         nome("JOS\xC3\x89 DA CONCEI\xC3\x87\xC3\x83O DOS SANT\xC3"), QString::fromUtf8("JOSÉ DA CONCEIÇÃO DOS SANT")},
        {"a Windows-1252 name that fills the field and ends in an accented letter",
         nome("MARIA APARECIDA DO SANTOS IRM\xC3"), QString::fromUtf8("MARIA APARECIDA DO SANTOS IRMÃ")},
        {"a character across the start of the field",
         [](QByteArray l) { return comCampo(l, 324, 354, "\xC3\x89RICA SILVA"); }, QStringLiteral("RICA SILVA")},
        {"a character across the end of the field",
         [](QByteArray l) { return comCampo(l, 325, 355, QByteArray("SILVA").leftJustified(29, ' ') + "\xC3\x89"); },
         QStringLiteral("SILVA")},
        {"Windows-1252 whose bytes happen to be UTF-8 (C9 A0): 400 bytes, 399 characters",
         nome("JOS\xC9\xA0SILVA"), QString::fromUtf8("JOS\u0260SILVA")},
        {"an accented letter in an amount",
         [](QByteArray l) { return l.replace(159, 2, "\xC3\x89"); },
         QString::fromUtf8("Arquivo %1, linha 2: número inválido nas posições 153 a 165 (\"0000000É0000\")")},
        {"401 bytes, 400 characters: read by its characters",
         [](QByteArray l) { return l.replace(324, 4, "\xC3\x83GUA"); }, QString::fromUtf8("ÃGUAGUE EXEMPLO ME")},
        {"402 bytes, 401 characters", [](QByteArray l) { return l.replace(324, 4, "\xC3\x83GUAS"); },
         QStringLiteral("Arquivo %1, linha 2: o registro tem 401 posições; o layout pede 400")},
        {"399 bytes of ASCII", [](QByteArray l) { return l.remove(330, 1); },
         QStringLiteral("Arquivo %1, linha 2: o registro tem 399 posições; o layout pede 400")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        QList<QByteArray> linhas = original;
        linhas[1] = c.muda(linhas[1]);
        const QString arquivo = pasta.gravaBytes(comLinhasCrLf(linhas));
        if (c.sacado.startsWith(QLatin1String("Arquivo %1"))) {
            TCobranca cobranca = cobrancaComUmTitulo(arquivo);
            EXPECT_EQ(mensagem([&] { cobranca.LerRetorno(); }), c.sacado.arg(arquivo));
            EXPECT_EQ(cobranca.Titulos.Count(), 1);
            continue;
        }
        const TCobranca lida = le(arquivo);
        ASSERT_EQ(lida.Titulos.Count(), 2);
        EXPECT_EQ(lida.Titulos[0].Sacado->Nome, c.sacado);
        EXPECT_EQ(lida.Titulos[0].ValorDocumento, Currency::parse("100.00"));
        EXPECT_EQ(lida.Titulos[0].DataCredito, TDateTime::fromDate(2026, 4, 13));
    }
}

// What reading a return costs, counted. 5,215 slips make 5,217 records of 400 bytes and CR LF:
// 2,097,234 bytes. Going through them reads 33 blocks of 64 KiB and looks at one byte a line, its
// CR; handing the records out reads blocks of 1 MiB, each holding 2,608 whole records (the last
// starting at byte 1,048,416), so three go from the first record to the last. No record is decoded
// whole: each is held in its bytes, and only a field of bytes past ASCII is decoded, here the
// payers' names in UTF-8 of six slips.
TEST(Retorno, ReadingAReturnCostsAFewBlocksAndDecodesOnlyFieldsPastAscii)
{
    registraClassesBancos();
    PastaTemporaria pasta;
    const int titulos = 5215;
    QList<QByteArray> registros = bytesDe(retornoDemo(LayoutDemo::Itau400, titulos));
    for (int k = 0; k < titulos; k += 1000)
        registros[k + 1] = comCampo(registros[k + 1], 325, 354, "JO\xC3\x83O DA CONCEI\xC3\x87\xC3\x83O " + QByteArray::number(k));
    const QString nome = pasta.gravaBytes(comLinhasCrLf(registros));
    ASSERT_EQ(QFileInfo(nome).size(), 2097234);

    // Every record in order, as a reader that goes through them once.
    {
        arquivos::LinhasArquivo linhas = arquivos::LinhasArquivo::doArquivo(nome);
        linhas.medeRegistrosDe(400);
        ASSERT_EQ(linhas.size(), titulos + 2);
        for (qsizetype i = 0; i < linhas.size(); ++i)
            ASSERT_EQ(linhas[i].size(), 400);
        const auto& trabalho = linhas.trabalho();
        EXPECT_EQ(trabalho.blocosDaPassagem, 33);
        EXPECT_EQ(trabalho.unidadesExaminadas, titulos + 2);
        EXPECT_EQ(trabalho.blocosRelidos, 3);
        EXPECT_EQ(trabalho.linhasDecodificadas, 0);
        EXPECT_EQ(trabalho.camposDecodificados, 0);
    }
    // Into slips, eight blocks: the last record (is there a record after the trailer?), the
    // header (which layout?), the trailer (is the file whole?), the three of the records in order
    // (do their numbers run on?), and the header and the first two of the records in order again
    // (the slips).
    arquivos::LinhasArquivo linhas = arquivos::LinhasArquivo::doArquivo(nome);
    TCobranca cobranca;
    cobranca.NomeArquivo = nome;
    ASSERT_TRUE(arquivos::lerRetornoDasLinhas(cobranca, linhas));
    ASSERT_EQ(cobranca.Titulos.Count(), titulos);
    EXPECT_EQ(cobranca.Titulos[3000].Sacado->Nome, QString::fromUtf8("JOÃO DA CONCEIÇÃO 3000"));
    const auto& trabalho = linhas.trabalho();
    EXPECT_EQ(trabalho.blocosDaPassagem, 33);
    EXPECT_EQ(trabalho.unidadesExaminadas, titulos + 2);
    EXPECT_EQ(trabalho.linhasDecodificadas, 0);
    EXPECT_EQ(trabalho.camposDecodificados, 6);
    EXPECT_EQ(trabalho.blocosRelidos, 8);
}

// A byte-order mark names the encoding; bytes that are not in it are refused naming the line,
// rather than read as replacement characters in names.
TEST(Retorno, BytesThatBreakTheEncodingOfTheMarkNameTheLine)
{
    PastaTemporaria pasta;
    QStringList linhas = retornoDemo(LayoutDemo::Itau400, 2);
    QByteArray bytes = "\xEF\xBB\xBF";
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QByteArray linha = linhas[i].toUtf8();
        if (i == 2)
            linha[330] = '\xC9'; // a Latin-1 "É" in the payer's name
        bytes += linha + "\r\n";
    }
    const QString nome = pasta.gravaBytes(bytes);
    TCobranca c = cobrancaComUmTitulo(nome);
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }),
              QStringLiteral("Arquivo %1, linha 3: o texto não está na codificação UTF-8 que a marca de início do arquivo indica")
                  .arg(nome));
    EXPECT_EQ(c.Titulos.Count(), 1);
    EXPECT_EQ(c.Titulos[0].SeuNumero, "ANTERIOR");
}

// A bad byte at the very start of a line is named with that line, not the one before it.
TEST(Retorno, ABadByteAtTheStartOfALineNamesThatLine)
{
    PastaTemporaria pasta;
    const QStringList linhas = retornoDemo(LayoutDemo::Itau400, 2);
    for (const int estragada : {0, 2, 3}) {
        QByteArray bytes = "\xEF\xBB\xBF";
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            QByteArray linha = linhas[i].toUtf8();
            if (i == estragada)
                linha[0] = '\xFF';
            bytes += linha + "\r\n";
        }
        const QString nome = pasta.gravaBytes(bytes);
        TCobranca c = cobrancaComUmTitulo(nome);
        EXPECT_EQ(mensagem([&] { c.LerRetorno(); }),
                  QStringLiteral("Arquivo %1, linha %2: o texto não está na codificação UTF-8 que a marca de início do arquivo "
                                 "indica")
                      .arg(nome)
                      .arg(estragada + 1));
        EXPECT_EQ(c.Titulos.Count(), 1);
    }
}

// UTF-16 code units that are no text, a surrogate without its pair or a byte without its
// partner, are refused naming the line, as bytes that break UTF-8 are; a pair is one character.
TEST(Retorno, Utf16WithoutItsPairsIsRefusedNamingTheLine)
{
    PastaTemporaria pasta;
    const QStringList linhas = retornoDemo(LayoutDemo::Itau400, 2);
    const auto utf16 = [&](QStringConverter::Encoding codificacao, const std::function<void(QString&)>& muda) {
        QString texto = linhas.join(QStringLiteral("\r\n"));
        muda(texto);
        QStringEncoder codificador(codificacao, QStringEncoder::Flag::WriteBom);
        return QByteArray(codificador.encode(texto));
    };
    const qsizetype nomeDoSacado = 2 * 402 + 324; // line 3, position 325
    struct Caso {
        const char* caso;
        QByteArray bytes;
        const char* codificacao;
        int linha;
    };
    const Caso casos[] = {
        {"lone high surrogate", utf16(QStringConverter::Utf16LE, [&](QString& t) { t[nomeDoSacado] = QChar(0xD800); }),
         "UTF-16LE", 3},
        {"lone low surrogate", utf16(QStringConverter::Utf16BE, [&](QString& t) { t[402 + 324] = QChar(0xDC00); }),
         "UTF-16BE", 2},
        {"swapped pair", utf16(QStringConverter::Utf16LE, [&](QString& t) {
             t[nomeDoSacado] = QChar(0xDE00);
             t[nomeDoSacado + 1] = QChar(0xD83D);
         }),
         "UTF-16LE", 3},
        {"high surrogate at the very start of a line", utf16(QStringConverter::Utf16LE, [&](QString& t) {
             t[3 * 402] = QChar(0xD83D);
         }),
         "UTF-16LE", 4},
        {"odd byte count", utf16(QStringConverter::Utf16LE, [](QString&) {}) + QByteArray(1, '\0'), "UTF-16LE", 4},
    };
    for (const Caso& c : casos) {
        const QString nome = pasta.gravaBytes(c.bytes);
        TCobranca cobranca = cobrancaComUmTitulo(nome);
        EXPECT_EQ(mensagem([&] { cobranca.LerRetorno(); }),
                  QStringLiteral("Arquivo %1, linha %2: o texto não está na codificação %3 que a marca de início do arquivo "
                                 "indica")
                      .arg(nome)
                      .arg(c.linha)
                      .arg(QLatin1String(c.codificacao)))
            << c.caso;
        EXPECT_EQ(cobranca.Titulos.Count(), 1) << c.caso;
    }
    // A pair in the payer's name is one character outside the Basic Multilingual Plane.
    const TCobranca lida = le(pasta.gravaBytes(utf16(QStringConverter::Utf16BE, [&](QString& t) {
        t[nomeDoSacado] = QChar(0xD83D);
        t[nomeDoSacado + 1] = QChar(0xDE00);
    })));
    ASSERT_EQ(lida.Titulos.Count(), 2);
    EXPECT_EQ(lida.Titulos[1].Sacado->Nome, QString::fromUtf8("\xF0\x9F\x98\x80OUGUE EXEMPLO ME"));
}

// Some systems end a file with an empty line or the old end-of-file mark (Ctrl-Z) after the
// trailer: those are not records. An empty line between records still is one, and is refused.
TEST(Retorno, EmptyLinesAndAnEndOfFileMarkAfterTheTrailerAreNotRecords)
{
    PastaTemporaria pasta;
    for (const LayoutDemo layout : {LayoutDemo::Itau400, LayoutDemo::Caixa240, LayoutDemo::Caixa400}) {
        const QByteArray texto = retornoDemo(layout, 2).join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
        for (const QByteArray& fim : {QByteArray(), QByteArray("\r\n"), QByteArray("\r\n\r\n"), QByteArray("\x1A"),
                                      QByteArray("\r\n\x1A"), QByteArray("\n\x1A\r\n")}) {
            SCOPED_TRACE(testing::Message() << int(layout) << " " << fim.toHex().constData());
            const TCobranca lida = le(pasta.gravaBytes(texto + fim));
            EXPECT_EQ(lida.Titulos.Count(), 2);
        }
    }
    // A line of one character after the trailer, other than the mark, is a record cut short.
    for (const LayoutDemo layout : {LayoutDemo::Itau400, LayoutDemo::Caixa240, LayoutDemo::Caixa400}) {
        const QStringList linhas = retornoDemo(layout, 2);
        const QByteArray texto = linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
        for (const QByteArray& fim : {QByteArray("X"), QByteArray(" "), QByteArray("X\r\n"), QByteArray(" \r\n\r\n")}) {
            SCOPED_TRACE(testing::Message() << int(layout) << " " << fim.toHex().constData());
            const QString nome = pasta.gravaBytes(texto + fim);
            TCobranca c = cobrancaComUmTitulo(nome);
            EXPECT_EQ(mensagem([&] { c.LerRetorno(); }), QStringLiteral("Arquivo %1, linha %2: o registro tem 1 posições; o layout pede %3")
                                                             .arg(nome)
                                                             .arg(linhas.size() + 1)
                                                             .arg(layout == LayoutDemo::Caixa240 ? 240 : 400));
            EXPECT_EQ(c.Titulos.Count(), 1);
        }
    }
    QStringList comLinhaVazia = retornoDemo(LayoutDemo::Itau400, 2);
    comLinhaVazia.insert(2, QString());
    TCobranca c = cobrancaComUmTitulo(pasta.grava(comLinhaVazia));
    EXPECT_TRUE(mensagem([&] { c.LerRetorno(); }).contains(QStringLiteral("linha 3")));
    EXPECT_EQ(c.Titulos.Count(), 1);
    // Nothing but empty lines: fewer than three records, so there is nothing to read.
    TCobranca vazia = cobrancaComUmTitulo(pasta.gravaBytes("\r\n\r\n\r\n\x1A"));
    EXPECT_FALSE(vazia.LerRetorno());
    EXPECT_EQ(vazia.Titulos.Count(), 1);
}

// The Caixa layouts answer for their own record length and for an empty list when called by
// name, before any classification has looked at the file.
TEST(Retorno, CaixaLayoutsNamedDirectlyCheckTheirRecordLength)
{
    registraClassesBancos();
    TCobranca c;
    c.NomeArquivo = QStringLiteral("x.ret");
    EXPECT_EQ(mensagem([&] { arquivos::lerRetornoCnab240Caixa(c, retornoDemo(LayoutDemo::Caixa400, 1)); }),
              QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = 400 bytes (arquivo x.ret, linha 1)"));
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laOutro);
    EXPECT_EQ(mensagem([&] { arquivos::lerRetornoCnab400Caixa(c, retornoDemo(LayoutDemo::Caixa240, 1)); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes (arquivo x.ret, linha 1)"));
    QStringList caixa400 = retornoDemo(LayoutDemo::Caixa400, 1);
    caixa400[0].replace(0, 2, QStringLiteral("01"));
    EXPECT_EQ(mensagem([&] { arquivos::lerRetornoCnab400Caixa(c, caixa400); }),
              QString::fromUtf8("x.ret não é um arquivo de retorno de cobrança com layout CNAB400 (linha 1)"));
    const TCobranca semTitulos;
    QStringList remessa;
    for (const auto& gera : std::initializer_list<std::function<bool()>>{
             [&] { return arquivos::gerarRemessaCnab240Caixa(semTitulos, remessa); },
             [&] { return arquivos::gerarRemessaCnab400Caixa(semTitulos, remessa); }}) {
        EXPECT_EQ(mensagem([&] { gera(); }), QString::fromUtf8("Não há títulos para gerar remessa"));
        EXPECT_TRUE(remessa.isEmpty());
    }
}

// A return file becomes slips held in memory: one larger than the collection's limit is refused
// before it is read, with the slips left as they were.
TEST(Retorno, FilesLargerThanTheLimitAreRefusedBeforeReading)
{
    PastaTemporaria pasta;
    const QStringList linhas = retornoDemo(LayoutDemo::Itau400, 2);
    const QString nome = pasta.grava(linhas);
    const qint64 tamanho = QFileInfo(nome).size();
    ASSERT_EQ(tamanho, 4 * 402);
    TCobranca c = cobrancaComUmTitulo(nome);
    c.TamanhoMaximoRetorno = tamanho;
    EXPECT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.Titulos.Count(), 2);

    TCobranca d = cobrancaComUmTitulo(nome);
    d.TamanhoMaximoRetorno = tamanho - 1;
    EXPECT_EQ(mensagem([&] { d.LerRetorno(); }),
              QStringLiteral("O arquivo %1 tem 1608 bytes, mais que os 1607 bytes que um arquivo de retorno pode ter "
                             "(TamanhoMaximoRetorno)")
                  .arg(nome));
    EXPECT_EQ(d.Titulos.Count(), 1);

    // The default: 32 MiB. A sparse file one byte larger costs no disk and is not read.
    EXPECT_EQ(TCobranca().TamanhoMaximoRetorno, 33554432);
    const QString grande = pasta.caminho(QStringLiteral("grande.ret"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.write(linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"));
        ASSERT_TRUE(f.resize(33554433));
    }
    TCobranca e = cobrancaComUmTitulo(grande);
    EXPECT_EQ(mensagem([&] { e.LerRetorno(); }),
              QStringLiteral("O arquivo %1 tem 33554433 bytes, mais que os 33554432 bytes que um arquivo de retorno "
                             "pode ter (TamanhoMaximoRetorno)")
                  .arg(grande));
    EXPECT_EQ(e.Titulos.Count(), 1);
}
