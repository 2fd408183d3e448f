// Writes a remittance file of each layout into the folder given (default "out"), reads the
// sample return file of each layout, and writes the report of the bank-341 return.
#include "boleto/demo/arquivos_demo.h"

#include <QCoreApplication>
#include <QTextStream>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("out");
    const QString amostras = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(QUADREL_AMOSTRAS_BOLETO);
    QTextStream saida(stdout);
    try {
        for (const QString& linha : boleto::demo::escreveDemoArquivos(pasta, amostras))
            saida << "boleto files: " << linha << '\n';
        return 0;
    } catch (const std::exception& erro) {
        QTextStream(stderr) << "boleto files: " << erro.what() << '\n';
        return 1;
    }
}
