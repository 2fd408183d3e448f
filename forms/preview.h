#pragma once

#include "platform/ui/form.h"

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QToolButton;

namespace platform::report {
class Report;
class PageModel;
}
namespace platform::ui {
class PopupMenu;
}
namespace platform::widgets {
class ReportViewer;
}

namespace quadrel {

class TNumEdit;

// The report preview: the rendered pages with paging, a page-number box, a zoom list
// and printing. A report creates it, calls Execute and releases it afterwards.
class TF_Preview : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* owner = nullptr);
    ~TF_Preview() override;

    platform::widgets::ReportViewer* ppViewer1 = nullptr;
    QLabel* L_Status = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* SpeedButton3 = nullptr; // first page
    QToolButton* SpeedButton4 = nullptr; // previous page
    QToolButton* SpeedButton5 = nullptr; // next page
    QToolButton* SpeedButton6 = nullptr; // last page
    TNumEdit* NumEdit1 = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;
    platform::ui::PopupMenu* PopupMenu1 = nullptr;

    // Whether the whole report has been generated for the page-number box.
    bool Executed = false;

    // Renders the report and shows it modally; returns when the form is closed.
    void Execute(platform::report::Report& Report);
    // Shows pages already rendered, modally.
    void Execute(platform::report::PageModel pages);

    // Asks for the printer and the page range; false when the user cancels. Tests replace it.
    std::function<bool(QPrinter& printer, int& fromPage, int& toPage)> choosePrinter;

protected:
    void formShow() override;
    virtual void B_SairClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void NumEdit1Enter(QObject* Sender);
    virtual void NumEdit1Exit(QObject* Sender);
    virtual void NumEdit1KeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    virtual void AdrockComboBox1Change(QObject* Sender);
    virtual void ppViewer1PageChange(QObject* Sender);
    virtual void ppViewer1StatusChange(QObject* Sender);

private:
    void printPages();
};

extern TF_Preview* F_Preview;

} // namespace quadrel
