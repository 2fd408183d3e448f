#pragma once

#include <QFile>
#include <QString>
#include <malloc.h>
#include <sys/resource.h>

// The peak memory of one stretch of work, not of the whole process: freed memory goes back to
// the system and the kernel's high-water mark is reset at the start, then read at the end.
class PeakMemory {
public:
    PeakMemory()
    {
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        ownPeak_ = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        clear.close();
        startKb_ = statusKb("VmRSS:");
    }

    // Megabytes above what the process held at the start.
    double growthMb() const { return (peakKb() - startKb_) / 1024.0; }
    double peakMb() const { return peakKb() / 1024.0; }
    // False where the kernel refused the reset: the peak is then the process's own since it began.
    bool isOwnPeak() const { return ownPeak_; }

private:
    static long statusKb(const char* key)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
        return 0;
    }
    long peakKb() const
    {
        if (ownPeak_)
            return statusKb("VmHWM:");
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }

    long startKb_ = 0;
    bool ownPeak_ = false;
};
