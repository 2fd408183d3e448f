/*
 * Draws a bank's logo on demand as a small picture, the name in bold on a rounded coloured plate,
 * taking text and colours from a table, so no image file is read.
 */
#include "boleto/print/logos.h"

#include <QFont>
#include <QPainter>

namespace boleto::impressao {
namespace {

struct Marca {
    // `logo` is the lookup key, compared as Latin-1 and so kept to plain ASCII ("Itau"); `texto`
    // is UTF-8 and is what gets drawn ("Itaú"). The colours are 0xAARRGGBB values, whose alpha
    // QColor::fromRgb ignores.
    const char* logo;
    const char* texto;
    QRgb fundo;
    QRgb letra;
};

constexpr Marca kMarcas[] = {
    {"Santander", "Santander", 0xffec0000, 0xffffffff}, {"ABC", "ABC Brasil", 0xff00285e, 0xffffffff},
    {"Original", "Original", 0xff00a868, 0xffffffff},   {"HSBC", "HSBC", 0xffdb0011, 0xffffffff},
    {"Real", "Real", 0xff00843d, 0xffffd200},           {"Sicredi", "Sicredi", 0xff3fa110, 0xffffffff},
    {"Itau", "Itaú", 0xffec7000, 0xff003399},           {"Voiter", "Voiter", 0xff1d1d1b, 0xffffffff},
    {"Sicoob", "Sicoob", 0xff003641, 0xff7db61c},       {"Daycoval", "Daycoval", 0xff002b5c, 0xffffffff},
    {"Fibra", "Fibra", 0xff0066b3, 0xffffffff},         {"Pine", "Pine", 0xff00467f, 0xffffffff},
    {"QI", "QI Tech", 0xff111111, 0xff00e0a0},          {"Industrial", "Industrial", 0xff003b71, 0xffffffff},
    {"UY3", "UY3", 0xff2b2b6b, 0xffffffff},             {"Finaxis", "Finaxis", 0xff0b3d5c, 0xffffffff},
    {"BMP", "BMP", 0xff00a3e0, 0xffffffff},             {"Banestes", "Banestes", 0xff00549f, 0xffffffff},
    {"Caixa", "CAIXA", 0xff005ca9, 0xfff39200},
};

} // namespace

QImage logoBanco(const QString& logo)
{
    const Marca* marca = nullptr;
    for (const Marca& m : kMarcas)
        if (logo == QLatin1String(m.logo))
            marca = &m;
    // An unknown key gives a null image, not an error; the match is exact and case-sensitive.
    if (!marca)
        return {};
    // Drawn at three times the box so it stays sharp in print.
    QImage imagem(408, 99, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, and the plate leaves a 6-pixel margin and its round
    // corners uncovered, so white goes in first.
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(QColor::fromRgb(marca->fundo));
    pintor.setPen(Qt::NoPen);
    pintor.drawRoundedRect(QRectF(6, 6, 396, 87), 18, 18);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setBold(true);
    fonte.setPixelSize(54);
    pintor.setFont(fonte);
    pintor.setPen(QColor::fromRgb(marca->letra));
    pintor.drawText(QRectF(6, 6, 396, 87), Qt::AlignCenter, QString::fromUtf8(marca->texto));
    return imagem;
}

} // namespace boleto::impressao
