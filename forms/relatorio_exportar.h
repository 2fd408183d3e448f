#pragma once

#include "forms/consult_form5.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace platform::report {
class Report;
}

namespace quadrel {

class TF_Print_Form5;

// The export dialog: a format (Excel or PDF) and a path; "&Salvar" writes the file
// through a hidden report base form created with the dialog.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);

    platform::db::Query* Q_Registro = nullptr;
    platform::report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    QLabel* Label1 = nullptr;
    QComboBox* cxComboFormaExportar = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* caminho = nullptr;
    QToolButton* b_arquivo = nullptr;

    // The save dialog; returns the chosen file or an empty string. Tests replace it.
    std::function<QString(QWidget* parent)> SaveDialog1;

protected:
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    virtual void b_arquivoClick(QObject* Sender);
};

extern TF_RelatorioExportar* F_RelatorioExportar;
// The hidden report base form the export dialog writes its files through.
extern TF_Print_Form5* F_Print_Form5;

} // namespace quadrel
