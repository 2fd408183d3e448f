// Build cost of the generated bindings: generates the cargo bindings afresh into a scratch folder
// and compiles every generated unit with the project's compiler and flags, as many at once as
// there are processors, without a compiler cache. Reports the clean build's wall time and, per
// unit, compile time and peak memory, largest first.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. spawn hands the variable on, so each compiler runs
// in this process's environment.
extern char** environ;

namespace {

struct Unit {
    QString name;
    double seconds = 0;    // wall
    double cpuSeconds = 0; // user and system: what the unit costs whatever the machine's load
    long peakKiB = 0;
    // The raw status from wait4, not an exit code: read it with WIFEXITED and WEXITSTATUS.
    int status = 0;
};

// A compiler still at work, kept under its process id. index is the unit's position in units,
// which must therefore not be reordered while any compiler runs.
struct Running {
    std::size_t index;
    QElapsedTimer timer;
};

// Starts the command, looked up in PATH, and returns its process id without waiting, or -1 if it
// cannot be started. The caller must collect the process with wait4.
pid_t spawn(const QStringList& command)
{
    std::vector<std::string> storage;
    for (const QString& part : command)
        storage.push_back(part.toStdString());
    // Pointers are taken only once storage is complete: a vector that grows moves its strings, and
    // a short string keeps its characters inside itself, so earlier pointers would dangle.
    std::vector<char*> argv;
    for (std::string& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

} // namespace

int main()
{
    QTemporaryDir scratch;
    const QString generated = scratch.filePath(QStringLiteral("generated"));
    QStringList bindingFiles;
    for (const QString& file : QStringLiteral(QUADREL_BINDING_FILES).split(u'|', Qt::SkipEmptyParts))
        bindingFiles << QStringLiteral(QUADREL_SOURCE_ROOT "/services/") + file;

    QElapsedTimer total;
    total.start();
    QProcess generator;
    generator.start(QStringLiteral(QUADREL_PYTHON),
                    QStringList{QStringLiteral(QUADREL_SOURCE_ROOT "/services/generator/soapgen.py"), QStringLiteral("--output"),
                                generated} + bindingFiles);
    // -1 waits without a time limit. The wait also returns false when Python could not be started
    // at all.
    if (!generator.waitForFinished(-1) || generator.exitCode() != 0) {
        std::fprintf(stderr, "soapgen failed: %s\n", generator.readAllStandardError().constData());
        return 1;
    }
    const double generationSeconds = total.elapsed() / 1000.0;

    QStringList flags = {QStringLiteral("-std=c++20"), QStringLiteral("-O2"), QStringLiteral("-g"), QStringLiteral("-DNDEBUG"),
                         QStringLiteral("-fPIC"), QStringLiteral("-DQT_CORE_LIB"), QStringLiteral("-I" QUADREL_SOURCE_ROOT),
                         QStringLiteral("-I") + generated};
    for (const QString& dir : QStringLiteral(QUADREL_QT_INCLUDES).split(u'|', Qt::SkipEmptyParts))
        flags << QStringLiteral("-isystem") << dir;

    std::vector<Unit> units;
    for (const QString& file : QDir(generated).entryList({QStringLiteral("*.cpp")}, QDir::Files, QDir::Name))
        units.push_back({file});
    // At least one job, since with none the loop below could never start a unit.
    const std::size_t jobs = std::max(1, QThread::idealThreadCount());
    std::map<pid_t, Running> running;
    std::size_t next = 0;
    QElapsedTimer build;
    build.start();
    // Fills the free slots, then waits for one compiler to end. With 20 units and 8 jobs, eight
    // start at once and each one that ends makes room for the next.
    while (next < units.size() || !running.empty()) {
        while (next < units.size() && running.size() < jobs) {
            QStringList command = {QStringLiteral(QUADREL_CXX)};
            // The object code goes to /dev/null, so each unit is compiled in full but no disk
            // space is used.
            command << flags << QStringLiteral("-c") << QDir(generated).filePath(units[next].name) << QStringLiteral("-o")
                    << QStringLiteral("/dev/null");
            const pid_t pid = spawn(command);
            if (pid < 0) {
                std::fprintf(stderr, "cannot start the compiler\n");
                return 1;
            }
            Running r{next++, {}};
            r.timer.start();
            running.emplace(pid, r);
        }
        int status = 0;
        rusage usage{};
        // wait4 gives the usage of this one child together with the processes it waited for
        // itself, which matters because a compiler driver may run the real compiler as its own
        // child.
        const pid_t done = wait4(-1, &status, 0, &usage);
        if (done < 0)
            break;
        auto it = running.find(done);
        if (it == running.end())
            continue;
        Unit& unit = units[it->second.index];
        unit.seconds = it->second.timer.elapsed() / 1000.0;
        // Linux gives ru_maxrss in KiB, hence the division by 1024 in the table.
        unit.peakKiB = usage.ru_maxrss;
        // Whole seconds and microseconds are added apart: 12 s and 1 s with 500,000 and 250,000 µs
        // give 13.75.
        unit.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        unit.status = status;
        running.erase(it);
    }
    const double buildSeconds = build.elapsed() / 1000.0;

    bool failed = false;
    // A compiler ended by a signal counts as failed, as does one with a nonzero exit code.
    for (const Unit& u : units)
        failed |= !(WIFEXITED(u.status) && WEXITSTATUS(u.status) == 0);
    double cpu = 0;
    for (const Unit& u : units)
        cpu += u.cpuSeconds;
    // Sorting breaks the link between Running::index and units, so it comes after the last
    // compiler has been collected.
    std::sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.cpuSeconds > b.cpuSeconds; });
    std::printf("Generated bindings: %zu units, generated in %.1f s, compiled in %.1f s wall (%.1f s CPU) with %zu jobs%s\n",
                units.size(), generationSeconds, buildSeconds, cpu, jobs, failed ? " (SOME UNITS FAILED)" : "");
    std::printf("%-40s %10s %10s %12s\n", "unit", "CPU s", "wall s", "peak MiB");
    for (std::size_t i = 0; i < units.size() && i < 8; ++i)
        std::printf("%-40s %10.1f %10.1f %12.0f\n", units[i].name.toUtf8().constData(), units[i].cpuSeconds, units[i].seconds,
                    units[i].peakKiB / 1024.0);
    return failed ? 1 : 0;
}
