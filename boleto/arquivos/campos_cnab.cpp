/*
 * Fits values into the fixed-width fields of CNAB records and takes them out again by position.
 * When writing, the helpers return field texts that a Registro joins in order and measures in
 * fecha; those for identifiers, amounts and dates refuse a value that does not fit instead of
 * cutting it. When reading, a Retorno checks the shape of the whole file first, and then
 * LinhaRetorno reads line by line: faixa finds the range, exigeDigitos vets its characters and
 * valorDosDigitos converts them, in that order. Refusals are exceptions that carry the file and
 * the line, and entregaRetorno comes last, once the slips are complete.
 */
#include "boleto/arquivos/campos_cnab.h"

#include "boleto/boleto_error.h"
#include "boleto/cobranca_rotinas.h"

#include <QDate>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace boleto::arquivos {

// Raises nothing about the length itself, so callers that must not lose digits measure the value
// first, as referencia and documento do.
QString numero(const QString& valor, int n)
{
    return FormatarCampo(valor, n, false, u'0');
}

QString texto(const QString& valor, int n)
{
    return FormatarCampo(valor, n, true, u' ');
}

QString brancos(int n)
{
    return QString(n, u' ');
}

QString zeros(int n)
{
    return QString(n, u'0');
}

namespace {

QString dataComAno(TDateTime data, bool anoCom4, const char* campo)
{
    // Tested before the year limits, so that a missing date is written as zeros and not refused as
    // an invalid year.
    if (data.days() == 0)
        return zeros(anoCom4 ? 8 : 6);
    const QDate d = data.date();
    // The six-digit limits match the pivot in LinhaRetorno::data6: 1970 is written "70" and 2069
    // "69", and both read back as the same year, while 2070 would come back as 1970.
    const int primeiro = anoCom4 ? 1 : 1970;
    const int ultimo = anoCom4 ? 9999 : 2069;
    if (!d.isValid() || d.year() < primeiro || d.year() > ultimo) {
        // An invalid date has no day, month or year to show, so the message gives its raw day
        // count instead.
        const QString escrita = d.isValid() ? QStringLiteral("%1/%2/%3")
                                                  .arg(d.day(), 2, 10, QLatin1Char('0'))
                                                  .arg(d.month(), 2, 10, QLatin1Char('0'))
                                                  .arg(d.year())
                                            : QString::number(data.days());
        throw CampoRecusado(QStringLiteral("%1 (%2) não cabe no campo de data %3 do arquivo remessa, que leva os anos de %4 a %5")
                                .arg(QString::fromUtf8(campo), escrita, anoCom4 ? QStringLiteral("ddmmaaaa") : QStringLiteral("ddmmaa"))
                                .arg(primeiro)
                                .arg(ultimo));
    }
    // 5 March 2024 becomes "05032024" with four year digits and "050324" with two.
    return QStringLiteral("%1%2%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(anoCom4 ? d.year() : d.year() % 100, anoCom4 ? 4 : 2, 10, QLatin1Char('0'));
}

} // namespace

QString data6(TDateTime data, const char* campo)
{
    return dataComAno(data, false, campo);
}

QString data8(TDateTime data, const char* campo)
{
    return dataComAno(data, true, campo);
}

namespace {

// The digits of a number that is not negative, or empty when it does not fit n positions.
QString digitosQueCabem(qint64 numero, int n)
{
    const QString digitos = QString::number(numero);
    // Zero still gives a digit, so an empty result can only mean a refusal: 0 in 3 positions is
    // "000", 1234 in 3 positions is empty.
    return numero < 0 || digitos.size() > n ? QString() : digitos.rightJustified(n, u'0');
}

} // namespace

QString valor(Currency quantia, int n, const char* campo)
{
    // Sign and width are judged on the rounded cents: 12.34 in 15 positions is "000000000001234",
    // and a tiny negative amount that rounds to zero cents is written as zeros.
    const QString digitos = digitosQueCabem(quantia.roundedCents(), n);
    if (digitos.isEmpty())
        throw CampoNaoCabe(campo, quantia.toString(), n);
    return digitos;
}

QString contagem(qint64 numero, int n, const char* campo)
{
    const QString digitos = digitosQueCabem(numero, n);
    if (digitos.isEmpty())
        throw CampoNaoCabe(campo, QString::number(numero), n);
    return digitos;
}

QString inscricao2(TTipoInscricao tipo)
{
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("01");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("02");
    case TTipoInscricao::tiOutro: break;
    }
    return QStringLiteral("03");
}

TTipoInscricao inscricaoLida2(const QString& codigo)
{
    if (codigo == QLatin1String("01"))
        return TTipoInscricao::tiPessoaFisica;
    if (codigo == QLatin1String("02"))
        return TTipoInscricao::tiPessoaJuridica;
    return TTipoInscricao::tiOutro;
}

bool ehTrailer400(const Linha& linha)
{
    return linha.startsWith(u'9');
}

QString enderecoSacado(const TPessoa& sacado)
{
    const TEndereco& e = sacado.Endereco;
    // An empty part still leaves its blank, so a missing number gives two blanks in a row. The
    // result has no fixed length; the record builder fits it to its field, where a long street can
    // push out the complement.
    return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
}

QString Registro::fecha() const
{
    // One character too many or too few would shift the fields after it. A wrong total means a
    // field of the layout code has the wrong width, not that the user's data is bad, hence
    // logic_error and not BoletoError.
    if (texto_.size() != tamanho_)
        throw std::logic_error(QStringLiteral("registro de %1 posições onde o layout pede %2")
                                   .arg(texto_.size())
                                   .arg(tamanho_)
                                   .toStdString());
    return texto_;
}

namespace {

// The characters of `valor` after its leading zeros.
qsizetype significativos(const QString& valor)
{
    // "0057" counts 2 and "000" counts 0, so a value of zeros alone fits a field of any width.
    qsizetype zeros = 0;
    while (zeros < valor.size() && valor[zeros] == u'0')
        ++zeros;
    return valor.size() - zeros;
}

bool ehDigito(QChar c)
{
    // Compares with the ASCII range because QChar::isDigit also accepts digits of other scripts,
    // which the arithmetic on u'0' and a Latin-1 file cannot carry.
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

QString identificador(const QString& valor, int n, const char* campo)
{
    const QString aparado = Aparar(valor);
    for (const QChar c : aparado)
        if (!ehDigito(c))
            throw CampoNaoNumerico(campo, aparado, c);
    // The length check and the zero fill are left to referencia. An empty value passes the loop
    // above and comes out as zeros.
    return referencia(aparado, n, campo);
}

QString referencia(const QString& valor, int n, const char* campo)
{
    const QString aparado = Aparar(valor);
    if (significativos(aparado) > n)
        throw CampoNaoCabe(campo, aparado, n, CampoNaoCabe::Tipo::Digitos);
    return numero(aparado, n);
}

QString referenciaTexto(const QString& valor, int n, const char* campo)
{
    const QString aparado = Aparar(valor);
    // Leading zeros count here, unlike in referencia, because in a text "007" and "7" differ:
    // "0000000000012" is refused for 11 positions here but accepted there.
    if (aparado.size() > n)
        throw CampoNaoCabe(campo, aparado, n, CampoNaoCabe::Tipo::Digitos);
    return texto(aparado, n);
}

QString documento(const QString& valor, int n, const char* campo)
{
    QString digitos;
    for (const QChar c : valor) {
        if (ehDigito(c))
            digitos += c;
        else if (c != u'.' && c != u'/' && c != u'-' && c != u' ')
            throw CampoNaoNumerico(campo, Aparar(valor), c);
    }
    // The width is judged after the punctuation is gone: "12.345.678/0001-95" has 18 characters
    // but 14 digits, so it fits 14 positions. The message still shows the value as typed.
    if (significativos(digitos) > n)
        throw CampoNaoCabe(campo, Aparar(valor), n, CampoNaoCabe::Tipo::Digitos);
    return numero(digitos, n);
}

QString cep(const QString& valor, const char* campo)
{
    const QString digitos = DigitosCEP(valor, campo);
    return digitos.isEmpty() ? zeros(8) : digitos;
}

QString digitoOuBranco(const QString& valor, const char* campo)
{
    // Blankness is tested first because identificador would turn an empty value into "0", which is
    // a check digit in its own right.
    return Aparar(valor).isEmpty() ? brancos(1) : identificador(valor, 1, campo);
}

QString estado(const QString& valor, const char* campo)
{
    const QString aparado = Aparar(valor);
    if (aparado.isEmpty())
        return brancos(2);
    // Plain ASCII letters only, so an accented letter is refused and toUpper below keeps the text
    // at two characters.
    const auto letra = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (aparado.size() != 2 || !letra(aparado[0]) || !letra(aparado[1]))
        throw CampoRecusado(QStringLiteral("%1 (%2) não é a sigla de um estado: o campo do arquivo remessa leva duas letras")
                                .arg(QString::fromUtf8(campo), aparado));
    return aparado.toUpper();
}

void recusaRetorno(const TCobranca& cobranca, int linha, const QString& motivo)
{
    const QString origem = cobranca.NomeArquivo.isEmpty() ? QStringLiteral("retorno") : cobranca.NomeArquivo;
    throw BoletoError(QStringLiteral("%1 (arquivo %2, linha %3)").arg(motivo, origem).arg(linha));
}

void recusaArquivo(const TCobranca& cobranca, int linha, const QString& depoisDoNome)
{
    // The words are joined straight to the file name, so the caller starts them with a blank of
    // its own.
    throw BoletoError(QStringLiteral("%1%2 (linha %3)").arg(cobranca.NomeArquivo, depoisDoNome).arg(linha));
}

void Retorno::falha(int indice, const QString& motivo) const
{
    // A collection without a file name is called "retorno" in the message. `indice` counts from 0,
    // so the line shown is one more.
    const QString origem = cobranca.NomeArquivo.isEmpty() ? QStringLiteral("retorno") : cobranca.NomeArquivo;
    throw BoletoError(QStringLiteral("Arquivo %1, linha %2: %3").arg(origem).arg(indice + 1).arg(motivo));
}

void recusaTipoDeRegistro(const Retorno& arquivo, int indice, int posicao)
{
    arquivo.falha(indice, QStringLiteral("o registro do tipo \"%1\" (posição %2) não é um dos que o layout lê entre o "
                                         "header e o trailer do arquivo")
                              .arg(arquivo.linhas[indice].mid(posicao - 1, 1))
                              .arg(posicao));
}

void Retorno::confereLinhas(bool (*ehTrailer)(const Linha& linha)) const
{
    // Lengths come before the trailer test and before any field is read, since layouts index
    // positions directly. The caller must have refused an empty file already: last() needs a line.
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.tamanho(i) != tamanho)
            falha(i, QStringLiteral("o registro tem %1 posições; o layout pede %2").arg(linhas.tamanho(i)).arg(tamanho));
    if (!ehTrailer(linhas.last()))
        falha(static_cast<int>(linhas.size()) - 1,
              QStringLiteral("o arquivo termina sem o registro trailer; pode estar incompleto"));
}

void Retorno::confereSequencia(int de, int ate) const
{
    const int n = ate - de + 1;
    for (int i = 0; i < linhas.size(); ++i) {
        const Linha linha = linhas[i];
        // Compared character by character: the expected number's digits from the right.
        qint64 esperado = i + 1;
        bool confere = linha.size() >= ate;
        for (int p = ate - 1; confere && p >= de - 1; --p, esperado /= 10)
            confere = linha[p].unicode() == u'0' + esperado % 10;
        if (!confere || esperado != 0)
            falha(i, QStringLiteral("o número de sequência nas posições %1 a %2 é \"%3\"; esperava %4")
                         .arg(de)
                         .arg(ate)
                         .arg(linha.mid(de - 1, n))
                         .arg(i + 1, n, 10, QLatin1Char('0')));
    }
}

void LinhaRetorno::faixa(int de, int ate, qsizetype& inicio, qsizetype& fim, bool aparado) const
{
    // Positions 47 to 56 give [46, 56) on a full line, [46, 50) on a line of 50 characters and the
    // empty [40, 40) on one of 40, so readers stay inside the line.
    inicio = std::min<qsizetype>(de - 1, linha_.size());
    fim = std::clamp<qsizetype>(ate, inicio, linha_.size());
    if (!aparado)
        return;
    while (inicio < fim && linha_[inicio].unicode() <= u' ')
        ++inicio;
    while (fim > inicio && linha_[fim - 1].unicode() <= u' ')
        --fim;
}

bool LinhaRetorno::valorDosDigitos(qsizetype inicio, qsizetype fim, qint64 maximo, qint64& valor) const
{
    // Expects a range that exigeDigitos has already passed; other characters would give a
    // meaningless number.
    valor = 0;
    // Up to 18 digits fit any maximum here unchecked; longer fields check every step.
    const bool curto = fim - inicio <= 18;
    for (qsizetype i = inicio; i < fim; ++i) {
        const int digito = linha_[i].unicode() - u'0';
        // Tests the next step before taking it, so the product cannot overflow: with a maximum of
        // 2147483647 and 214748364 so far, a 7 still fits and an 8 does not.
        if (!curto && valor > (maximo - digito) / 10)
            return false;
        valor = valor * 10 + digito;
    }
    // The final comparison catches short fields that skipped the check in the loop, such as
    // "9999999999" against the int maximum.
    return fim > inicio && valor <= maximo;
}

void LinhaRetorno::exigeDigitos(int de, int ate, qsizetype inicio, qsizetype fim, const QString& oque) const
{
    // An empty range passes, so each caller decides what a blank or missing field means.
    for (qsizetype i = inicio; i < fim; ++i)
        if (!ehDigito(linha_[i]))
            falha(de, ate, oque);
}

bool LinhaRetorno::mesmoTexto(const Linha& outra, int de, int ate) const
{
    // A line held in its bytes and a decoded one count positions differently.
    if (linha_.porBytes() != outra.porBytes() || std::min<qsizetype>(ate, linha_.size()) != std::min<qsizetype>(ate, outra.size()))
        return false;
    // Two lines that both end before the field compare as equal, since the loop then has nothing
    // to visit.
    for (qsizetype i = de - 1; i < std::min<qsizetype>(ate, linha_.size()); ++i)
        if (linha_[i] != outra[i])
            return false;
    return true;
}

QString LinhaRetorno::texto(int de, int ate) const
{
    return linha_.mid(de - 1, ate - de + 1);
}

QString LinhaRetorno::aparado(int de, int ate) const
{
    qsizetype inicio = 0;
    qsizetype fim = 0;
    faixa(de, ate, inicio, fim, true);
    if (inicio == fim)
        return QString();
    QString texto = linha_.mid(inicio, fim - inicio);
    // A character cut by the field's edge is left out of its text: what it stood beside may be
    // blanks.
    if (linha_.porBytes() && !texto.isEmpty() && (texto.front().unicode() <= u' ' || texto.back().unicode() <= u' ')) {
        // These inner `ate` and `de` hide the parameters: they are 0-based bounds within the
        // decoded text, not positions of the record.
        qsizetype ate = texto.size();
        while (ate > 0 && texto[ate - 1].unicode() <= u' ')
            --ate;
        texto.truncate(ate);
        qsizetype de = 0;
        while (de < texto.size() && texto[de].unicode() <= u' ')
            ++de;
        texto.remove(0, de);
    }
    return texto;
}

void LinhaRetorno::falha(int de, int ate, const QString& oque) const
{
    retorno_.falha(indice_, QStringLiteral("%1 nas posições %2 a %3 (\"%4\")").arg(oque).arg(de).arg(ate).arg(texto(de, ate)));
}

QString LinhaRetorno::digitos(int de, int ate) const
{
    qsizetype inicio = 0;
    qsizetype fim = 0;
    // The range is not trimmed, so a blank inside the field raises like any other character that
    // is not a digit.
    faixa(de, ate, inicio, fim, false);
    exigeDigitos(de, ate, inicio, fim, QStringLiteral("número inválido"));
    return linha_.mid(inicio, fim - inicio);
}

int LinhaRetorno::inteiro(int de, int ate) const
{
    qsizetype inicio = 0;
    qsizetype fim = 0;
    faixa(de, ate, inicio, fim, false);
    exigeDigitos(de, ate, inicio, fim, QStringLiteral("número inválido"));
    qint64 valor = 0;
    // A number beyond the int range, or a field past the end of the line, comes back as 0 without
    // an error; inteiroOuZero raises on overflow instead.
    return valorDosDigitos(inicio, fim, std::numeric_limits<int>::max(), valor) ? static_cast<int>(valor) : 0;
}

int LinhaRetorno::inteiroOuZero(int de, int ate) const
{
    qsizetype inicio = 0;
    qsizetype fim = 0;
    // Trimming first lets " 12 " read as 12, while "1 2" keeps its inner blank and raises.
    faixa(de, ate, inicio, fim, true);
    if (inicio == fim)
        return 0;
    exigeDigitos(de, ate, inicio, fim, QStringLiteral("número inválido"));
    qint64 valor = 0;
    if (!valorDosDigitos(inicio, fim, std::numeric_limits<int>::max(), valor))
        falha(de, ate, QStringLiteral("número inválido"));
    return static_cast<int>(valor);
}

Currency LinhaRetorno::quantia(int de, int ate) const
{
    qsizetype inicio = 0;
    qsizetype fim = 0;
    faixa(de, ate, inicio, fim, false);
    exigeDigitos(de, ate, inicio, fim, QStringLiteral("número inválido"));
    qint64 centavos = 0;
    // Fails both for an amount too large for 64 bits and for a line that ends before the field, so
    // a missing amount is not read as zero. "0000000012345" is 123.45.
    if (!valorDosDigitos(inicio, fim, std::numeric_limits<qint64>::max(), centavos))
        falha(de, ate, QStringLiteral("valor inválido"));
    return Currency::fromCents(centavos);
}

Currency LinhaRetorno::quantiaAparada(int de, int ate) const
{
    qsizetype inicio = 0;
    qsizetype fim = 0;
    faixa(de, ate, inicio, fim, true);
    if (inicio == fim)
        return Currency();
    exigeDigitos(de, ate, inicio, fim, QStringLiteral("valor inválido"));
    qint64 centavos = 0;
    if (!valorDosDigitos(inicio, fim, std::numeric_limits<qint64>::max(), centavos))
        falha(de, ate, QStringLiteral("valor inválido"));
    return Currency::fromCents(centavos);
}

TDateTime LinhaRetorno::data(int de, int ate, int dia, int mes, int ano) const
{
    // QDate knows the calendar, so 31 February is refused here although its digits are fine. `de`
    // and `ate` only serve the message.
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        falha(de, ate, QStringLiteral("data inválida"));
    return TDateTime::fromDate(ano, mes, dia);
}

bool LinhaRetorno::semData(qsizetype inicio, qsizetype fim, qsizetype tamanho) const
{
    bool brancos = true;
    // Zeros mean no date only when the whole field is there; a date cut by the end of the line
    // goes on to the length check in inicioDaData. An empty range counts as blank.
    bool zeros = fim - inicio == tamanho;
    for (qsizetype i = inicio; i < fim; ++i) {
        brancos = brancos && linha_[i].isSpace();
        zeros = zeros && linha_[i] == u'0';
    }
    return brancos || zeros;
}

qsizetype LinhaRetorno::inicioDaData(int de, int n) const
{
    const int ate = de + n - 1;
    qsizetype inicio = 0;
    qsizetype fim = 0;
    faixa(de, ate, inicio, fim, false);
    if (semData(inicio, fim, n))
        return -1;
    exigeDigitos(de, ate, inicio, fim, QStringLiteral("número inválido"));
    if (fim - inicio < n)
        falha(de, ate, QStringLiteral("data inválida"));
    // From here on the `n` characters are known to be digits inside the line, which doisDigitos
    // relies on, as it checks neither.
    return inicio;
}

TDateTime LinhaRetorno::data6(int de) const
{
    const qsizetype inicio = inicioDaData(de, 6);
    if (inicio < 0)
        return TDateTime();
    const int aa = doisDigitos(inicio + 4);
    // "050370" is 5 March 1970 and "050369" is 5 March 2069.
    return data(de, de + 5, doisDigitos(inicio), doisDigitos(inicio + 2), aa > 69 ? 1900 + aa : 2000 + aa);
}

TDateTime LinhaRetorno::data8(int de) const
{
    const qsizetype inicio = inicioDaData(de, 8);
    if (inicio < 0)
        return TDateTime();
    // The year is built from two pairs: "05032024" gives 20 * 100 + 24.
    return data(de, de + 7, doisDigitos(inicio), doisDigitos(inicio + 2),
                doisDigitos(inicio + 4) * 100 + doisDigitos(inicio + 6));
}

void leEncargosRetorno400(const LinhaRetorno& l, TTitulo& t)
{
    t.ValorDespesaCobranca = l.quantia(176, 188);
    t.ValorIOF = l.quantia(215, 227);
    t.ValorAbatimento = l.quantia(228, 240);
    t.ValorDesconto = l.quantia(241, 253);
    t.ValorMoraJuros = l.quantia(267, 279);
    // Other credits may be left blank and then count as zero; the five amounts above must be
    // filled with digits or the line is refused.
    t.ValorOutrosCreditos = l.quantiaAparada(280, 292);
}

void entregaRetorno(TCobranca& cobranca, TTituloList lidos, TDateTime dataArquivo, int numeroArquivo)
{
    cobranca.DataArquivo = dataArquivo;
    cobranca.NumeroArquivo = numeroArquivo;
    // The slips replace those the collection held; they are not added to them.
    cobranca.Titulos = std::move(lidos);
}

} // namespace boleto::arquivos

