#include "boleto/arquivos/campos_cnab.h"

#include "boleto/boleto_error.h"
#include "boleto/cobranca_rotinas.h"

#include <QDate>
#include <stdexcept>

namespace boleto::arquivos {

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

QString dataComAno(TDateTime data, bool anoCom4)
{
    if (data.days() == 0)
        return zeros(anoCom4 ? 8 : 6);
    const QDate d = data.date();
    if (!d.isValid())
        throw BoletoError(QStringLiteral("Data inválida para o arquivo: %1").arg(data.days()));
    const int ano = anoCom4 ? d.year() : d.year() % 100;
    return QStringLiteral("%1%2%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(ano, anoCom4 ? 4 : 2, 10, QLatin1Char('0'));
}

} // namespace

QString data6(TDateTime data)
{
    return dataComAno(data, false);
}

QString data8(TDateTime data)
{
    return dataComAno(data, true);
}

QString valor(Currency quantia, int n)
{
    const qint64 centavos = quantia.roundedCents();
    if (centavos < 0)
        return u'-' + QString::number(-centavos).rightJustified(n - 1, u'0');
    return QString::number(centavos).rightJustified(n, u'0');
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

bool ehTrailer400(const QString& linha)
{
    return linha.startsWith(u'9');
}

QString enderecoSacado(const TPessoa& sacado)
{
    const TEndereco& e = sacado.Endereco;
    return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
}

QString Registro::fecha() const
{
    if (texto_.size() != tamanho_)
        throw std::logic_error(QStringLiteral("registro de %1 posições onde o layout pede %2")
                                   .arg(texto_.size())
                                   .arg(tamanho_)
                                   .toStdString());
    return texto_;
}

void Retorno::falha(int indice, const QString& motivo) const
{
    const QString origem = cobranca.NomeArquivo.isEmpty() ? QStringLiteral("retorno") : cobranca.NomeArquivo;
    throw BoletoError(QStringLiteral("Arquivo %1, linha %2: %3").arg(origem).arg(indice + 1).arg(motivo));
}

void Retorno::confereLinhas(bool (*ehTrailer)(const QString& linha)) const
{
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() != tamanho)
            falha(i, QStringLiteral("o registro tem %1 posições; o layout pede %2").arg(linhas[i].size()).arg(tamanho));
    if (!ehTrailer(linhas.last()))
        falha(static_cast<int>(linhas.size()) - 1,
              QStringLiteral("o arquivo termina sem o registro trailer; pode estar incompleto"));
}

QString LinhaRetorno::texto(int de, int ate) const
{
    return linha_.mid(de - 1, ate - de + 1);
}

QString LinhaRetorno::aparado(int de, int ate) const
{
    return Aparar(texto(de, ate));
}

void LinhaRetorno::falha(int de, int ate, const QString& oque) const
{
    retorno_.falha(indice_, QStringLiteral("%1 nas posições %2 a %3 (\"%4\")").arg(oque).arg(de).arg(ate).arg(texto(de, ate)));
}

QString LinhaRetorno::digitos(int de, int ate) const
{
    const QString campo = texto(de, ate);
    for (QChar c : campo)
        if (c < u'0' || c > u'9')
            falha(de, ate, QStringLiteral("número inválido"));
    return campo;
}

int LinhaRetorno::inteiro(int de, int ate) const
{
    return digitos(de, ate).toInt();
}

int LinhaRetorno::inteiroOuZero(int de, int ate) const
{
    const QString campo = aparado(de, ate);
    if (campo.isEmpty())
        return 0;
    for (QChar c : campo)
        if (c < u'0' || c > u'9')
            falha(de, ate, QStringLiteral("número inválido"));
    bool ok = false;
    const int n = campo.toInt(&ok);
    if (!ok)
        falha(de, ate, QStringLiteral("número inválido"));
    return n;
}

Currency LinhaRetorno::quantia(int de, int ate) const
{
    const QString campo = digitos(de, ate);
    bool ok = false;
    const qint64 centavos = campo.toLongLong(&ok);
    if (!ok)
        falha(de, ate, QStringLiteral("valor inválido"));
    return Currency::fromCents(centavos);
}

Currency LinhaRetorno::quantiaAparada(int de, int ate) const
{
    const QString campo = aparado(de, ate);
    if (campo.isEmpty())
        return Currency();
    for (QChar c : campo)
        if (c < u'0' || c > u'9')
            falha(de, ate, QStringLiteral("valor inválido"));
    bool ok = false;
    const qint64 centavos = campo.toLongLong(&ok);
    if (!ok)
        falha(de, ate, QStringLiteral("valor inválido"));
    return Currency::fromCents(centavos);
}

TDateTime LinhaRetorno::data(int de, int ate, int dia, int mes, int ano) const
{
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        falha(de, ate, QStringLiteral("data inválida"));
    return TDateTime::fromDate(ano, mes, dia);
}

TDateTime LinhaRetorno::data6(int de) const
{
    const int ate = de + 5;
    const QString campo = texto(de, ate);
    if (campo.trimmed().isEmpty() || campo == zeros(6))
        return TDateTime();
    const QString d = digitos(de, ate);
    const int aa = d.mid(4, 2).toInt();
    return data(de, ate, d.left(2).toInt(), d.mid(2, 2).toInt(), aa > 69 ? 1900 + aa : 2000 + aa);
}

TDateTime LinhaRetorno::data8(int de) const
{
    const int ate = de + 7;
    const QString campo = texto(de, ate);
    if (campo.trimmed().isEmpty() || campo == zeros(8))
        return TDateTime();
    const QString d = digitos(de, ate);
    return data(de, ate, d.left(2).toInt(), d.mid(2, 2).toInt(), d.mid(4, 4).toInt());
}

void leEncargosRetorno400(const LinhaRetorno& l, TTitulo& t)
{
    t.ValorDespesaCobranca = l.quantia(176, 188);
    t.ValorIOF = l.quantia(215, 227);
    t.ValorAbatimento = l.quantia(228, 240);
    t.ValorDesconto = l.quantia(241, 253);
    t.ValorMoraJuros = l.quantia(267, 279);
    t.ValorOutrosCreditos = l.quantiaAparada(280, 292);
}

void entregaRetorno(TCobranca& cobranca, TTituloList lidos, TDateTime dataArquivo, int numeroArquivo)
{
    cobranca.DataArquivo = dataArquivo;
    cobranca.NumeroArquivo = numeroArquivo;
    cobranca.Titulos = std::move(lidos);
}

} // namespace boleto::arquivos

