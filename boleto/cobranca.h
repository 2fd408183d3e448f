#pragma once

// The slip data model: a collection (TCobranca) of slips (TTitulo), each with its payee, payer
// and guarantor, their addresses and bank accounts. The objects carry no bank knowledge: the
// rules of each bank are reached by bank code (bancos.h), the barcode through codigo_barras.h.
#include "boleto/cobranca_tipos.h"
#include "boleto/compartilhado.h"
#include "boleto/currency.h"
#include "platform/format/datetime.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

namespace boleto {

class TCobCodBar;
using TDateTime = platform::fmt::DateTime;

// The state (two letters) and the postal code (eight digits) of an address, held as they were
// given: the files and the printed slip take what they carry from the whole text (a postal code
// written "15015-100" is the digits 15015100), and refuse in the files what they cannot carry
// rather than sending it cut.
using TEstado = QString;
using TCEP = QString;

struct TEndereco {
    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    TEstado Estado;
    TCEP CEP;
    QString EMail;

    void Assign(const TEndereco& outro) { *this = outro; }
};

// A bank by its three-digit code.
class TBanco {
public:
    const QString& Codigo() const { return codigo_; }
    // Fitted to three digits on the left with zeros ("1" is 001, "0341" is 341); "000", "0" and
    // an empty value leave the code empty. A code of more significant digits ("1341") raises.
    void setCodigo(const QString& codigo);
    // The code's check digit: modulo 11 up to weight 9; empty without a code.
    QString Digito() const;
    // The name the bank's rule class gives; raises when no class serves the code.
    QString Nome() const;

    void Assign(const TBanco& outro) { setCodigo(outro.Codigo()); }

private:
    QString codigo_;
};

struct TContaBancaria {
    TBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString PostoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString BancoCorrespondente; // code of a correspondent bank through which the slips are issued
    QString CodigoAgenciaCorrespondente;
    QString DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente;
    QString DigitoContaCorrespondente;
    QString CIP;
    QString NomeCliente;
    QString TipoConta;
    QString UsoBanco; // the text of the slip's field for the bank's use
    QString TipoContrato;
    QString NumeroContrato;
    QString DigitoContrato;
    int ImprimirDigitoBoleto = 0; // 1: the nosso-número check digit is shown after the number
    int NossoNumeroRegraPadrao = 0;
    QString BoletoResponsabilidade; // "S": the guarantor answers for the slip's information

    // Copies every property: the bank rules read the correspondent data and the digit flags, so a
    // copy must produce the same barcode as its original.
    void Assign(const TContaBancaria& outra) { *this = outra; }
};

class TPessoa {
public:
    virtual ~TPessoa() = default;

    TTipoInscricao TipoInscricao = TTipoInscricao::tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString EnderecoCedente; // the payee's address as one printed line
    QString RazaoSocial;
    // Shared with the copies of this party until one of them changes (compartilhado.h): write
    // `pessoa.Endereco->Rua = ...`, read `pessoa.Endereco->Rua`.
    Compartilhado<TEndereco> Endereco;
    Compartilhado<TContaBancaria> ContaBancaria;

    void Assign(const TPessoa& outra);
};

class TCedente : public TPessoa {
public:
    QString CodigoConvenio;
    QString IdentificacaoEmpresa;
    QString CodigoEmpresaBanco;
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador; // "1": the payer's receipt shows the typeable line
    bool Cedente7posicoes = false;

    // Every property, the bank's company codes included (bank 653 builds its barcode from them).
    void Assign(const TCedente& outro) { *this = outro; }
};

class TTitulo {
public:
    TTitulo();
    TTitulo(const TTitulo&) = default;
    TTitulo& operator=(const TTitulo&) = default;
    virtual ~TTitulo() = default;

    TTipoOcorrencia TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString LocalPagamento;
    // The parties, each shared with the slip's copies until one of them changes it (compartilhado.h):
    // `t.Sacado->Nome`. The slips read from one file share their payee.
    Compartilhado<TCedente> Cedente;
    Compartilhado<TPessoa> Sacado;
    Compartilhado<TPessoa> SacadoAvalista;
    QString SeuNumero;
    QString NossoNumero; // the bank's number of the slip, without check digit
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = TAceiteDocumento::adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = TImprimeFichaRegistro::tNao;
    TEspecieDocumento EspecieDocumento = TEspecieDocumento::edRecibo;
    // Dates: zero means no date.
    TDateTime DataProcessamento;
    TDateTime DataDocumento;
    TDateTime DataVencimento;
    TDateTime DataOcorrencia;
    TDateTime DataCredito;
    TDateTime DataAbatimento;
    TDateTime DataDesconto;
    TDateTime DataMoraJuros;
    TDateTime DataProtesto;
    TDateTime DataBaixa;
    Currency ValorDocumento;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto; // per day when DataDesconto is given
    Currency ValorMoraJuros; // per day when DataMoraJuros is given
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = TEmissaoBoleto::ebClienteEmite;
    Currency DescontoAbatimento;
    Currency ValorCobrado;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1; // 1 registered collection, 0 unregistered
    QString DataJuliana; // Julian date text of bank 399's unregistered slips
    QString ChaveASBACE; // written when the barcode is built
    int GeraObsevacaoPadraoVariaveis = 0;

    // Every property, so that a copy produces the same barcode and prints the same texts.
    void Assign(const TTitulo& outro) { *this = outro; }

    // The check digit of the nosso número by the payee bank's rules.
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

    // The slip's barcode; building it also sets ChaveASBACE (codigo_barras.h).
    TCobCodBar CodigoBarra();

    // Printing, preview, PDF file and pictures of the slip in the layout its bank needs; these
    // are defined in boleto/print (library quadrel_boleto_print), which links the report engine.
    void Imprimir();
    void Visualizar();
    // Writes the slip as a PDF file in the user's private temporary folder and returns its path;
    // `MensagemInstrucao` receives the instruction lines printed. `Operacao` "I..." also prints,
    // "V..." also previews.
    QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao);
    // Page 1 of the general layout as a one-bit picture, and the compensation form cut out of it.
    QImage ImagemBoleto();
    QImage ImagemFichaCompensacao();
    // The sum of three numbers given as text, as text.
    QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const;
};

// The slips of a collection; the list owns them.
class TTituloList {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    // A copy of `titulo` is appended; the caller keeps its own.
    int Add(const TTitulo& titulo);
    // The slip itself goes into the list, which owns it from then on.
    TTitulo& Insert(int indice, std::unique_ptr<TTitulo> titulo);
    TTitulo& GetItem(int indice) const;
    TTitulo& operator[](int indice) const { return GetItem(indice); }
    // Puts the slip itself at `indice`; the one it replaces is freed.
    TTitulo& SetItem(int indice, std::unique_ptr<TTitulo> titulo);
    int IndexOf(const TTitulo* titulo) const;
    // Takes the slip out and frees it; its former position, or -1.
    int Remove(const TTitulo* titulo);
    void Clear() { itens_.clear(); }
    // Room for `quantidade` slips in all, so that a reader adding many does not move the list over
    // and over.
    void Reserve(int quantidade) { itens_.reserve(static_cast<size_t>(std::max(quantidade, 0))); }

    // The first position from `inicio` on holding a T exactly (`exato`) or a T or a descendant;
    // -1 when there is none.
    template <class T>
    int FindInstanceOf(bool exato, int inicio = 0) const
    {
        for (int i = std::max(inicio, 0); i < Count(); ++i) {
            const TTitulo& titulo = *itens_[static_cast<size_t>(i)];
            if (exato ? typeid(titulo) == typeid(T) : dynamic_cast<const T*>(&titulo) != nullptr)
                return i;
        }
        return -1;
    }

private:
    void verificaIndice(int indice, int limite) const;
    std::vector<std::unique_ptr<TTitulo>> itens_;
};

// A list of slips together with the data of the remittance or return file they belong to.
class TCobranca {
public:
    QString NomeArquivo;
    int NumeroArquivo = 0;
    TDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = TLayoutArquivo::laCNAB400;
    TTipoMovimento TipoMovimento = TTipoMovimento::tmRetorno;
    TTituloList Titulos;
    // The largest return file LerRetorno reads, in bytes. Every record of a return file becomes a
    // slip held in Titulos, about twice the record's size, and GerarRelatorio's list some fifteen
    // times that (arquivos::gravaRelatorio writes the report to a file without holding it); a
    // larger file is refused before it is read. 32 MiB hold some 80,000 records.
    qint64 TamanhoMaximoRetorno = kTamanhoMaximoRetornoPadrao;
    static constexpr qint64 kTamanhoMaximoRetornoPadrao = 32 * 1024 * 1024;

    // The file operations (arquivos/cobranca_arquivos.cpp). GerarRemessa writes the remittance
    // file NomeArquivo from Titulos by the rules of the first slip's bank; true when it was written.
    bool GerarRemessa();
    // Reads the return file NomeArquivo into Titulos by the rules of the bank the file names.
    // The collection changes only when the whole file was read; any fault raises an error naming
    // the file (and the line, for a faulty record) and leaves the slips as they were. A file
    // larger than TamanhoMaximoRetorno is refused before it is read.
    bool LerRetorno();
    // The plain-text report of the collection, one entry a line.
    QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }
};

} // namespace boleto
