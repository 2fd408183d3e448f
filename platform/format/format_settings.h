#pragma once

#include <QChar>
#include <QString>
#include <array>

namespace platform::fmt {

// Date, time and number conventions of one library. Each library links its own copy of the
// platform, so each one has its own settings, separate from the host's.
struct FormatSettings {
    QString shortDateFormat = "dd/mm/yyyy";
    QString longDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
    QString shortTimeFormat = "hh:nn";
    QString longTimeFormat = "hh:nn:ss";
    QChar dateSeparator = '/';
    QChar timeSeparator = ':';
    QChar decimalSeparator = ',';
    QChar thousandSeparator = '.';
    QString timeAMString = "AM";
    QString timePMString = "PM";
    // A two-digit year falls within this many years before the current year and the rest of
    // that century span; 0 places it in the current century.
    int twoDigitYearCenturyWindow = 50;
    std::array<QString, 12> shortMonthNames{"jan", "fev", "mar", "abr", "mai", "jun",
                                            "jul", "ago", "set", "out", "nov", "dez"};
    std::array<QString, 12> longMonthNames{"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                           "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    // Sunday first.
    std::array<QString, 7> shortDayNames{"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    std::array<QString, 7> longDayNames{"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                        "quinta-feira", "sexta-feira", "sábado"};
};

// The settings of this library; every conversion without an explicit settings argument uses them.
FormatSettings& formatSettings();

} // namespace platform::fmt
