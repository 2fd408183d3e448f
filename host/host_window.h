#pragma once

#include "host/host_options.h"
#include "host/host_session.h"
#include "host/plugin_library.h"
#include "host/scripted_run.h"

#include <QPrinter>
#include <QWidget>
#include <memory>

class QCheckBox;
class QPlainTextEdit;
class QVBoxLayout;

namespace host {
class TF_Espelho_Nota_Saida;
}

namespace host {

// The interactive stand-in host: buttons for the plug-in's exports and a log.
class HostWindow : public QWidget {
public:
    HostWindow(const HostOptions& options, const EspelhoSource& espelhos);
    ~HostWindow() override;

private:
    void addButton(const QString& caption, std::function<void()> action);
    void run(const QString& what, const std::function<void()>& action);
    void log(const QString& line);
    void addMirrorButtons(const EspelhoSource& espelhos);

    HostOptions options_;
    SampleDatabase sample_;
    HostSession session_;
    std::unique_ptr<PluginLibrary> library_;
    QCheckBox* modal_ = nullptr;
    QCheckBox* preview_ = nullptr;
    QPrinter printer_;
    std::unique_ptr<TF_Espelho_Nota_Saida> espelho_;
    EspelhoResolver espelhos_;
    QPlainTextEdit* log_ = nullptr;
    QVBoxLayout* buttons_ = nullptr;
};

} // namespace host
