#pragma once
// The baseline of the reading benchmarks: one QXmlStreamReader pass over an answer doing what the
// least consumer of it must, which looks at every element's name and namespace and takes out every
// text as a string of its own.
#include <QString>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

inline qsizetype plainXmlPass(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    qsizetype touched = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            touched += reader.name().size() + reader.namespaceUri().size();
            break;
        case QXmlStreamReader::Characters: {
            QString text = reader.text().toString();
            benchmark::DoNotOptimize(text.data());
            touched += text.size();
            break;
        }
        default:
            break;
        }
    }
    return touched;
}
