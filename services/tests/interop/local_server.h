#pragma once
// A server process that a test starts on a free port of 127.0.0.1 and stops when it ends. The
// constructor returns once the port accepts connections (polled, with a bound), or throws with
// what the server printed.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace interop {

class LocalServer {
public:
    // arguments may hold "{port}", replaced by the chosen port.
    LocalServer(const QString& program, QStringList arguments, const QString& workingDirectory);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    QUrl url(const QString& path = QStringLiteral("/")) const;
    quint16 port() const { return port_; }

private:
    QTemporaryDir logDirectory_; // what the server prints goes to a file here, shown if it fails to start
    QProcess process_;
    quint16 port_ = 0;
};

// The folder of the interop tests' server scripts and service descriptions.
QString scriptsDirectory();

} // namespace interop
