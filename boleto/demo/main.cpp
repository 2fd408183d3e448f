// Writes the demo slips of every bank into the folder given (default "out"): boletos.txt and
// one boleto-<bank>.png each, and each slip layout as boleto-<layout>.pdf and .png.
#include "boleto/boleto_error.h"
#include "boleto/demo/boletos_demo.h"
#include "boleto/print/demo_layouts.h"

#include <QApplication>
#include <QTextStream>
#include <exception>

int main(int argc, char** argv)
{
    // Nothing is shown: the images are drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("out");
    QTextStream saida(stdout);
    try {
        const QStringList linhas = boleto::demo::escreveDemo(pasta);
        saida << QStringLiteral("boletos: %1 slips written to %2/boletos.txt and boleto-<bank>.png\n")
                     .arg(linhas.size())
                     .arg(pasta);
        const QStringList pdfs = boleto::impressao::demo::escreveLayoutsDemo(pasta);
        saida << QStringLiteral("boletos: the four slip layouts written to %1\n").arg(pdfs.join(QStringLiteral(", ")));
        return 0;
    } catch (const std::exception& erro) {
        QTextStream(stderr) << "boletos: " << erro.what() << '\n';
        return 1;
    }
}
