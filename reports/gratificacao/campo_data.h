#pragma once

#include "platform/format/datetime.h"

#include <QLineEdit>
#include <optional>

namespace quadrel::gratificacao {

// A masked "dd/mm/yyyy" date edit that may be left empty; no time of day.
class CampoData : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoData(QWidget* parent = nullptr);

    // The typed date; nothing when the edit is empty or does not hold a valid date.
    std::optional<platform::fmt::DateTime> data() const;
    void setData(platform::fmt::DateTime value);
    void limpa();
    // The date as shown, "dd/mm/yyyy".
    QString textoData() const;
};

} // namespace quadrel::gratificacao
