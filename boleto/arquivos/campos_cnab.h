#pragma once

// The fields of CNAB records: writing a fixed-width record field by field, and reading the
// fields of a return record with an error that names the file, the line and the positions.
#include "boleto/arquivos/linhas_arquivo.h"
#include "boleto/boleto_error.h"
#include "boleto/campo_recusado.h"
#include "boleto/cobranca.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace boleto::arquivos {

// A value fitted to n positions, right-aligned with zeros (numbers) ...
QString numero(const QString& valor, int n);
// ... or left-aligned with blanks (texts).
QString texto(const QString& valor, int n);
QString brancos(int n);
QString zeros(int n);
// Dates as "ddmmyy" or "ddmmyyyy"; a zero date (no date) is written as zeros. A date whose year
// the field cannot hold raises CampoRecusado naming `campo`: "ddmmyy" holds 1970 to 2069, the
// years a two-digit year is read back as (yy above 69 is 19yy), and "ddmmyyyy" years 1 to 9999.
QString data6(TDateTime data, const char* campo);
QString data8(TDateTime data, const char* campo);
// A number that identifies something (nosso número, agency, account, payee code...) fitted to
// n positions, right-aligned with zeros. Blanks around it and leading zeros may go; a character
// that is not a digit raises CampoNaoNumerico, and a value with more significant digits than the
// field raises CampoNaoCabe, both naming `campo`: letters or a cut number would name another
// slip or account at the bank. An agency or account written with its check digit ("0057-1") is
// refused like any other non-digit: the digit has a field of its own.
QString identificador(const QString& valor, int n, const char* campo);
// A reference of the payee's own (its seu número) in a field the layout fills right-aligned with
// zeros: any character goes, but a value longer than the field (leading zeros aside) raises
// CampoNaoCabe naming `campo`.
QString referencia(const QString& valor, int n, const char* campo);
// A reference of the payee's own (its seu número) in an alphanumeric field the bank gives back in
// the return: fitted left-aligned with blanks, as a text, but a value longer than the field raises
// CampoNaoCabe naming `campo`, since cut it would come back from the bank as another reference.
// A reference the return does not give back (the document number, bank 104's short copy of the
// seu número) is a `texto`, cut to its field.
QString referenciaTexto(const QString& valor, int n, const char* campo);
// A CPF or CNPJ: its digits alone ("12.345.678/0001-95" is 12345678000195), as identificador.
// The punctuation people type with it (".", "/", "-" and blanks) goes; any other character
// raises CampoNaoNumerico.
QString documento(const QString& valor, int n, const char* campo);

// A postal code (CEP) in 8 positions: its 8 digits (DigitosCEP), or zeros when none is given.
QString cep(const QString& valor, const char* campo);
// A check digit in one position, as identificador ("12", "-7" or a letter are refused), or a
// blank when none is given.
QString digitoOuBranco(const QString& valor, const char* campo);
// A state in 2 positions: its two letters in capitals, or blanks when none is given; anything
// else ("São Paulo", "S.P") raises CampoRecusado naming `campo`.
QString estado(const QString& valor, const char* campo);

// An amount in cents, zero-filled to n digits; a negative amount or one of more digits raises
// CampoNaoCabe naming `campo`.
QString valor(Currency quantia, int n, const char* campo);
// A whole number zero-filled to n digits, with the same refusals.
QString contagem(qint64 numero, int n, const char* campo);

// A party's inscription code in two positions: "01" person, "02" company, "03" other.
QString inscricao2(TTipoInscricao tipo);
// The party's inscription kind read from its two-position code; any other code is "other".
TTipoInscricao inscricaoLida2(const QString& codigo);
// A CNAB 400 file ends with its trailer, record type "9".
bool ehTrailer400(const Linha& linha);
// The payer's address as the CNAB records carry it: street, number and complement.
QString enderecoSacado(const TPessoa& sacado);

// One record built from its fields in order; `fecha` checks it has the layout's length.
class Registro {
public:
    explicit Registro(int tamanho) : tamanho_(tamanho) { texto_.reserve(tamanho); }
    Registro& operator<<(const QString& campo)
    {
        texto_ += campo;
        return *this;
    }
    Registro& operator<<(const char* campo) { return *this << QString::fromLatin1(campo); }
    QString fecha() const;

private:
    int tamanho_;
    QString texto_;
};

// The lines of a return file with where they came from, for messages.
struct Retorno {
    const TCobranca& cobranca;
    const LinhasArquivo& linhas;
    int tamanho; // the layout's record length

    // Raises the message prefixed with the file name and the line (counted from 1).
    [[noreturn]] void falha(int indice, const QString& motivo) const;
    // Every line must have the layout's length; the last one must be the file trailer (a file
    // cut short loses slips without it).
    void confereLinhas(bool (*ehTrailer)(const Linha& linha)) const;
    // The numbers at positions `de` to `ate` of the lines must run 1, 2, 3... from the first
    // line to the last: a record lost or repeated on the way breaks the run.
    void confereSequencia(int de, int ate) const;
};

// Raises a refusal of the return file of `cobranca` with the words `motivo` followed by the file
// and the line (counted from 1) it was found in ...
[[noreturn]] void recusaRetorno(const TCobranca& cobranca, int linha, const QString& motivo);
// ... or, for words that follow the file's name, the file's name, the words and the line.
[[noreturn]] void recusaArquivo(const TCobranca& cobranca, int linha, const QString& depoisDoNome);

// The fields of one line of a return file, by 1-based positions. Numbers, amounts and dates are
// read straight from the line's characters.
class LinhaRetorno {
public:
    LinhaRetorno(const Retorno& retorno, int indice)
        : retorno_(retorno), indice_(indice), linha_(retorno.linhas[indice]) {}

    QString texto(int de, int ate) const;
    QString aparado(int de, int ate) const;
    // Digits only; anything else raises.
    QString digitos(int de, int ate) const;
    int inteiro(int de, int ate) const;
    // A whole number, or zero for a blank field.
    int inteiroOuZero(int de, int ate) const;
    // An amount of digits with two implied decimals.
    Currency quantia(int de, int ate) const;
    // The same after trimming; a blank field is zero.
    Currency quantiaAparada(int de, int ate) const;
    // "ddmmyy" (19yy when yy is above 69, else 20yy) or "ddmmyyyy" from `de`; zeros or blanks
    // are no date (zero).
    TDateTime data6(int de) const;
    TDateTime data8(int de) const;

    [[noreturn]] void falha(int de, int ate, const QString& oque) const;

    const Linha& linha() const { return linha_; }
    // True when positions `de` to `ate` hold the same characters here and in `outra`.
    bool mesmoTexto(const Linha& outra, int de, int ate) const;

private:
    TDateTime data(int de, int ate, int dia, int mes, int ano) const;
    // The 0-based range [inicio, fim) of positions `de` to `ate`, cut at the end of the line;
    // `aparado` also drops blanks and control characters at both ends.
    void faixa(int de, int ate, qsizetype& inicio, qsizetype& fim, bool aparado) const;
    // The digits of [inicio, fim) as a number; false when there are none or it overflows.
    bool valorDosDigitos(qsizetype inicio, qsizetype fim, qint64 maximo, qint64& valor) const;
    // Raises "número inválido" unless [inicio, fim) holds digits only.
    void exigeDigitos(int de, int ate, qsizetype inicio, qsizetype fim, const QString& oque) const;
    // Blanks only, or `tamanho` zeros: a date field that holds no date.
    bool semData(qsizetype inicio, qsizetype fim, qsizetype tamanho) const;
    // Where the `n` digits of the date field from `de` start, or -1 when it holds no date (zeros
    // or blanks); anything but `n` digits raises.
    qsizetype inicioDaData(int de, int n) const;
    int doisDigitos(qsizetype i) const { return (linha_[i].unicode() - u'0') * 10 + (linha_[i + 1].unicode() - u'0'); }

    const Retorno& retorno_;
    int indice_;
    Linha linha_;
};

// A value read from positions `de` to `ate` of a file's lines (a payee, a payer, a portfolio):
// a line holding the same characters there as the line that built the current value shares
// that value; another line builds a new one with `monta`. Return files repeat their payee on
// every line and often a payer or a portfolio on consecutive lines.
template <class Valor>
class ValorRepetido {
public:
    ValorRepetido(int de, int ate) : de_(de), ate_(ate) {}

    template <class Monta>
    const Valor& daLinha(const LinhaRetorno& l, Monta monta)
    {
        if (!montado_ || !l.mesmoTexto(origem_, de_, ate_)) {
            atual_ = monta(l);
            origem_ = l.linha();
            montado_ = true;
        }
        return atual_;
    }

private:
    int de_;
    int ate_;
    bool montado_ = false;
    Linha origem_;
    Valor atual_;
};

// The amounts a CNAB 400 return detail carries at the same positions in every layout here:
// collection expense, IOF, rebate, discount, interest and other credits.
void leEncargosRetorno400(const LinhaRetorno& l, TTitulo& t);

// Refuses line `indice` of the return, whose record type (the character at `posicao`, from 1) is
// none of those the layout reads there.
[[noreturn]] void recusaTipoDeRegistro(const Retorno& arquivo, int indice, int posicao);

// The slips of a CNAB 400 return's detail records between its header and trailer, each a fresh
// slip filled by `preenche(linha, titulo)`. Every line there must be a detail (record type "1"):
// a record whose type was damaged on the way would otherwise drop its slip unnoticed.
template <class Preenche>
TTituloList titulosDosDetalhes400(const Retorno& arquivo, Preenche preenche)
{
    TTituloList lidos;
    lidos.Reserve(static_cast<int>(arquivo.linhas.size()) - 2);
    for (int i = 1; i < arquivo.linhas.size() - 1; ++i) {
        if (!arquivo.linhas[i].startsWith(u'1'))
            recusaTipoDeRegistro(arquivo, i, 1);
        auto novo = std::make_unique<TTitulo>();
        preenche(LinhaRetorno(arquivo, i), *novo);
        lidos.Insert(lidos.Count(), std::move(novo));
    }
    return lidos;
}

// Hands what a return file held to the collection, once the whole file has been read.
void entregaRetorno(TCobranca& cobranca, TTituloList lidos, TDateTime dataArquivo, int numeroArquivo);

} // namespace boleto::arquivos
