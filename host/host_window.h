/*
 * Declares the test window and the objects it keeps alive for its buttons: the session, the loaded
 * libraries and the shared mirror window.
 */
#pragma once

#include "host/host_options.h"
#include "host/host_session.h"
#include "host/plugin_library.h"

#include <QPrinter>
#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QVBoxLayout;

namespace host {
class TF_Espelho_Nota_Saida;
}

namespace host {

// The interactive stand-in host: buttons for the exports of each loaded plug-in and a log.
class HostWindow : public QWidget {
public:
    explicit HostWindow(const HostOptions& options);
    ~HostWindow() override;

private:
    void addButton(const QString& caption, std::function<void()> action);
    void run(const QString& what, const std::function<void()>& action);
    void log(const QString& line);
    void addLibraryButtons(PluginLibrary& library);
    void addMirrorButtons(PluginLibrary& library);

    HostOptions options_;
    // Member order matters: session_ is constructed from sample_, so it has to follow it.
    SampleDatabase sample_;
    HostSession session_;
    std::vector<std::unique_ptr<PluginLibrary>> libraries_;
    QCheckBox* modal_ = nullptr;
    // Stays null until a library with mirrors is loaded.
    QCheckBox* preview_ = nullptr;
    QPrinter printer_;
    // Declared after printer_ and session_, so it is destroyed before both; its output and dialog
    // use printer_.
    std::unique_ptr<TF_Espelho_Nota_Saida> espelho_;
    QPlainTextEdit* log_ = nullptr;
    QVBoxLayout* buttons_ = nullptr;
};

} // namespace host
