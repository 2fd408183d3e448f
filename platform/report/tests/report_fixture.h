#pragma once

#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"

#include <QString>
#include <memory>

namespace report_test {

using namespace platform::report;

inline std::unique_ptr<MemoryPipeline> numberedRows(int count, int groupSize = 0)
{
    auto pipeline = std::make_unique<MemoryPipeline>(QStringList{"GRUPO", "CODIGO", "NOME", "VALOR"});
    for (int i = 1; i <= count; ++i) {
        const int group = groupSize > 0 ? (i - 1) / groupSize + 1 : 1;
        pipeline->addRow({QString("G%1").arg(group), i, QString("Item %1").arg(i), i * 1.5});
    }
    return pipeline;
}

// An A4 page with 10 mm margins, a 10 mm page header and footer and a 5 mm detail; the body then
// holds (297 - 2*10 margins - 10 header - 10 footer) / 5 = 51 detail rows.
inline void basicLayout(Report& report)
{
    report.page = PageSetup::a4Portrait(10.0);
    report.setPrintDateTime(QDateTime(QDate(2024, 5, 6), QTime(14, 30)));
    report.pageHeader().heightMm = 10;
    auto& title = report.pageHeader().add<Label>("Lista de Itens", QRectF(0, 0, 190, 6));
    title.alignment = Qt::AlignRight;
    title.font = font(14, true);
    report.detail().heightMm = 5;
    report.detail().add<DataField>("CODIGO", QRectF(0, 0, 20, 5)).alignment = Qt::AlignRight;
    report.detail().add<DataField>("NOME", QRectF(25, 0, 60, 5));
    report.detail().add<DataField>("VALOR", QRectF(90, 0, 30, 5), "#,0.00;-#,0.00").alignment = Qt::AlignRight;
    report.pageFooter().heightMm = 10;
    report.pageFooter().add<Rule>(Qt::Horizontal, QRectF(0, 1, 190, 0));
    report.pageFooter().add<SystemVariable>(SystemVariableKind::PageNOfM, QRectF(150, 3, 40, 5)).alignment = Qt::AlignRight;
}

constexpr double kBodyTop = 10 + 10;        // margin + page header
constexpr double kBodyBottom = 297 - 10 - 10; // paper - margin - page footer

} // namespace report_test
