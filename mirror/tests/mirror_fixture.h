#pragma once

#include "host/espelho_demo.h"
#include "host/espelho_nota_saida.h"
#include "host/host_session.h"
#include "mirror/impressao_espelho.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/gridprint/qt_grid_output.h"
#include "platform/gridprint/recording_output.h"
#include "platform/gridprint/tests/pdf_grid_check.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

// The layouts inside a host session on a fresh sample database: the library's database is
// attached to the host's handle, as DBSync leaves it, and the server clock is fixed.
class MirrorFixture : public ::testing::Test {
protected:
    MirrorFixture()
        : sample_(temp_.path())
        , session_(sample_)
    {
        auto handle = session_.handle();
        library_.attach(handle);
        exec(QStringLiteral("delete from temp.quadrel_server_clock"));
        exec(QStringLiteral("insert into temp.quadrel_server_clock (fixed, offset_days) values ('2026-12-17 10:30:00', 0)"));
        janela_.printer().setOutput(gravacao_);
    }

    void exec(const QString& sql)
    {
        platform::db::Query query;
        query.setDatabaseName(session_.database().databaseName());
        query.setSql(sql);
        query.execSql();
    }

    // Selects the invoices as the host does and calls the layout with the host's window.
    void imprime(QuadrelEspelhoEntry layout, int empresa, const QList<double>& notas,
                 quadrel::espelho::TF_Espelho_Nota_Saida* janela = nullptr)
    {
        session_.setCurrentCompany(empresa);
        janela_.selecionaNotas(notas);
        quadrel::espelho::TF_Espelho_Nota_Saida* F_Espelho_Nota_Saida = janela ? janela : &janela_;
        layout(F_Espelho_Nota_Saida);
    }

    // Prints as imprime does and returns the message of the error that stops it ("" when it prints).
    std::string falhaAoImprimir(QuadrelEspelhoEntry layout, int empresa, const QList<double>& notas)
    {
        try {
            imprime(layout, empresa, notas);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return {};
    }

    const platform::gridprint::GridJob& job(std::size_t i = 0) const { return gravacao_->jobs().at(i); }
    // One line (1-based) of a page (1-based) of a job, trailing blanks removed.
    QString linha(std::size_t j, int pagina, int numero) const
    {
        const auto& jb = job(j);
        QString texto = platform::gridprint::textGrid(jb.pages.at(pagina - 1), jb.geometry).at(numero - 1);
        while (texto.endsWith(u' '))
            texto.chop(1);
        return texto;
    }

    // The writes of a line (1-based) of a page (1-based) of a job: column, text and font.
    static std::vector<std::tuple<int, QString, int>> escritasDe(const platform::gridprint::GridJob& jb, int pagina, int numero)
    {
        std::vector<std::tuple<int, QString, int>> lista;
        for (const auto& write : jb.pages.at(pagina - 1).writes)
            if (write.line == numero)
                lista.emplace_back(write.column, write.text, write.font);
        return lista;
    }
    std::vector<std::tuple<int, QString, int>> escritas(std::size_t j, int pagina, int numero) const
    {
        return escritasDe(job(j), pagina, numero);
    }

    // Every character of every page of the jobs printed lands on its cell of the PDF, at its
    // font's pitch, and none is written over another.
    void confereNoPdf(const std::string& caso)
    {
        const QString pdf = temp_.filePath(QStringLiteral("espelho.pdf"));
        platform::gridprint::writePdf(gravacao_->jobs(), pdf);
        const auto pdfPages = platform::gridprint::pdfcheck::readPdfCharacters(pdf);
        std::size_t pagina = 0;
        for (const auto& jb : gravacao_->jobs())
            for (std::size_t p = 0; p < jb.pages.size(); ++p, ++pagina) {
                ASSERT_LT(pagina, pdfPages.size()) << caso;
                // Every layout's page is in 20 characters per inch ("S20cpp").
                const QStringList fora = platform::gridprint::pdfcheck::misplacedCharacters(jb, int(p), pdfPages[pagina], 20);
                EXPECT_TRUE(fora.isEmpty()) << caso << " PDF page " << pagina + 1 << ":\n" << fora.join(u'\n').toStdString();
            }
        EXPECT_EQ(pagina, pdfPages.size()) << caso;
    }

    QTemporaryDir temp_;
    host::SampleDatabase sample_;
    host::HostSession session_;
    platform::db::Database library_{QStringLiteral("Data_Base")};
    std::shared_ptr<platform::gridprint::RecordingOutput> gravacao_ = std::make_shared<platform::gridprint::RecordingOutput>();
    host::TF_Espelho_Nota_Saida janela_{session_.database().databaseName()};
};
