// The five layouts on the demo invoices of the sample database, against golden files
// (the op log and the text grid of every job) kept in tests/data. Set
// QUADREL_UPDATE_GOLDEN=1 to write them anew after a deliberate change.
#include "mirror_fixture.h"

#include <QDir>
#include <QFile>

namespace {

using namespace quadrel::espelho;

QuadrelEspelhoEntry entradaDe(const QString& firma)
{
    if (firma == QLatin1String("cordalis"))
        return &ImprimeEspelhoCordalis;
    if (firma == QLatin1String("pradomar"))
        return &ImprimeEspelhoPradomar;
    if (firma == QLatin1String("tesqui"))
        return &ImprimeEspelhoTesqui;
    if (firma == QLatin1String("lumbrid"))
        return &ImprimeEspelhoLumbrid;
    return &ImprimeEspelhoRavessa;
}

QString goldenPath(const QString& name)
{
    return QDir(QString::fromLocal8Bit(qgetenv("QUADREL_SOURCE_DIR"))).filePath(QStringLiteral("mirror/tests/data/") + name);
}

void compareWithGolden(const QString& name, const QString& actual)
{
    const QString path = goldenPath(name);
    if (qEnvironmentVariableIntValue("QUADREL_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString();
    const QString expected = QString::fromUtf8(in.readAll());
    if (expected == actual)
        return;
    const QStringList e = expected.split(u'\n');
    const QStringList a = actual.split(u'\n');
    for (int i = 0; i < std::max(e.size(), a.size()); ++i)
        if (e.value(i) != a.value(i)) {
            ADD_FAILURE() << name.toStdString() << " differs at line " << i + 1 << "\n expected: " << e.value(i).toStdString()
                          << "\n actual:   " << a.value(i).toStdString();
            return;
        }
}

class LayoutGolden : public MirrorFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LayoutGolden, MatchesTheGoldenOpLogAndTextGrid)
{
    const QString firma = QString::fromLatin1(GetParam());
    for (const host::EspelhoDemo& demo : host::espelhosDemo())
        if (demo.firma == firma)
            for (const host::ChamadaEspelho& chamada : demo.chamadas)
                imprime(entradaDe(firma), chamada.empresa, chamada.notas);
    compareWithGolden(firma + QStringLiteral(".log"), gravacao_->log());
    compareWithGolden(firma + QStringLiteral(".txt"), gravacao_->text());

    // Every character of every page lands on its cell of the PDF, at each font's pitch.
    confereNoPdf(firma.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Firmas, LayoutGolden, ::testing::Values("cordalis", "pradomar", "tesqui", "lumbrid", "ravessa"));

} // namespace
