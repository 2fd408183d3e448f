/*
 * Shared helpers for the file tests: they find and read the expected files, turn a thrown error
 * into text that can be compared, and write input files into a folder that lives as long as its
 * PastaTemporaria object. The paths under dados() depend on QUADREL_SOURCE_DIR being set in the
 * environment.
 */
#pragma once

#include "boleto/arquivos/arquivo_texto.h"
#include "boleto/boleto_error.h"
#include "boleto/cobranca.h"
#include "boleto/demo/arquivos_demo.h"
#include "boleto/despacho.h"
#include "boleto/registro_bancos.h"

#include "platform/format/tests/qstring_printer.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace arquivos_teste {

inline QString dados(const QString& nome)
{
    return qEnvironmentVariable("QUADREL_SOURCE_DIR") + QStringLiteral("/boleto/tests/dados/") + nome;
}

inline QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    // A file that cannot be opened reads as no bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString mensagem(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const std::exception& e) {
        // what() is decoded as UTF-8, so accented messages compare equal to the tests' literals.
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no error>");
}

// A temporary folder and a return file written into it from lines or bytes.
class PastaTemporaria {
public:
    QString caminho(const QString& nome) const { return pasta_.filePath(nome); }
    QString grava(const QStringList& linhas, const QString& nome = QStringLiteral("retorno.ret")) const
    {
        boleto::arquivos::gravaLinhas(caminho(nome), linhas);
        return caminho(nome);
    }
    QString gravaBytes(const QByteArray& bytes, const QString& nome = QStringLiteral("retorno.ret")) const
    {
        QFile f(caminho(nome));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return caminho(nome);
    }

private:
    // Deletes the folder and its files when destroyed, so paths handed out end with this object.
    QTemporaryDir pasta_;
};

// A collection holding one marked slip, to see that a failed read leaves it in place.
inline boleto::TCobranca cobrancaComUmTitulo(const QString& arquivo)
{
    boleto::registraClassesBancos();
    boleto::TCobranca c;
    c.NomeArquivo = arquivo;
    boleto::TTitulo t;
    t.SeuNumero = QStringLiteral("ANTERIOR");
    c.Titulos.Add(t);
    return c;
}

} // namespace arquivos_teste
