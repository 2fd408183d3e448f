/*
 * Keeps an optional day in a masked line edit whose text is the only state, read and written
 * through one shared format.
 */
#include "reports/gratificacao/campo_data.h"

#include <QDate>

namespace quadrel::gratificacao {

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

CampoData::CampoData(QWidget* parent)
    : QLineEdit(parent)
{
    // Unfilled positions are left out of text(), so an empty edit reads "//", which is no valid
    // date, and data() returns nothing.
    setInputMask(QStringLiteral("99/99/9999;_"));
    limpa();
}

std::optional<platform::fmt::DateTime> CampoData::data() const
{
    const QDate day = QDate::fromString(text(), kFormat);
    if (!day.isValid())
        return std::nullopt;
    return platform::fmt::DateTime::fromDate(day.year(), day.month(), day.day());
}

void CampoData::setData(platform::fmt::DateTime value)
{
    setText(value.date().toString(kFormat));
}

void CampoData::limpa()
{
    setText(QString());
}

QString CampoData::textoData() const
{
    return text();
}

} // namespace quadrel::gratificacao
