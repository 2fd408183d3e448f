/*
 * Runs a server program as a child process for as long as the object lives. The constructor picks
 * a port, writes it into the arguments, starts the program with its output going to a log file,
 * and polls the port until a connection succeeds. The destructor asks the process to end and kills
 * it if it does not, and url builds addresses from the same port.
 */
#include "local_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <stdexcept>

namespace interop {
namespace {

// Applied twice, to the start of the process and then to the wait for its port.
constexpr int kStartBoundMs = 60'000;

quint16 freePort()
{
    // Port 0 lets the system choose; the probe closes on return, which frees the port for the
    // server.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port on 127.0.0.1: " + probe.errorString().toStdString());
    return probe.serverPort();
}

bool accepts(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

} // namespace

LocalServer::LocalServer(const QString& program, QStringList arguments, const QString& workingDirectory)
{
    port_ = freePort();
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("{port}"), QString::number(port_));
    process_.setProgram(program);
    process_.setArguments(arguments);
    process_.setWorkingDirectory(workingDirectory);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    const QString log = logDirectory_.filePath(QStringLiteral("server.log"));
    // A file cannot fill up and block the server as an unread pipe could.
    process_.setStandardOutputFile(log);
    process_.start();
    if (!process_.waitForStarted(kStartBoundMs))
        throw std::runtime_error("cannot start " + program.toStdString() + ": " + process_.errorString().toStdString()
                                 + " (is its package installed? ./quadrel installs it)");
    const QDeadlineTimer deadline(kStartBoundMs);
    while (!accepts(port_)) {
        // Checking the state makes an early exit fail at once instead of at the deadline.
        if (process_.state() != QProcess::Running || deadline.hasExpired()) {
            // A constructor that throws gets no destructor call, so the process is ended here,
            // before its log is read.
            process_.kill();
            process_.waitForFinished();
            QFile printed(log);
            printed.open(QIODevice::ReadOnly);
            throw std::runtime_error(program.toStdString() + " did not start serving: " + printed.readAll().toStdString());
        }
        // The next look comes when the server has had a moment to bind, or when it exits.
        process_.waitForFinished(20);
    }
}

LocalServer::~LocalServer()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(10'000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

QUrl LocalServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
}

QString scriptsDirectory()
{
    return QStringLiteral(QUADREL_INTEROP_DIR);
}

} // namespace interop
