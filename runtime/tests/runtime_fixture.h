#pragma once

#include "host/host_session.h"
#include "platform/db/query.h"
#include "platform/format/datetime.h"
#include "runtime/data_module.h"
#include "runtime/library_globals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// The runtime inside a host session on a fresh sample database: the data module's
// database is attached to the host's handle, as DBSync leaves it.
class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture()
        : sample_(temp_.path())
        , session_(sample_)
    {
        dataModule_ = std::make_unique<quadrel::TDataModule_Library>(nullptr, quadrel::InstallationSettings{});
        quadrel::DataModule_Library = dataModule_.get();
        auto handle = session_.handle();
        dataModule_->Database1.attach(handle);
        session_.setCurrentCompany(1);
    }
    ~RuntimeFixture() override { quadrel::DataModule_Library = nullptr; }

    // Runs a statement on the host's session.
    void exec(const QString& sql)
    {
        platform::db::Query query;
        query.setDatabaseName(QStringLiteral("HostDatabase"));
        query.setSql(sql);
        query.execSql();
    }
    void setServerClock(const QString& isoTime)
    {
        exec(QStringLiteral("delete from temp.quadrel_server_clock"));
        exec(QStringLiteral("insert into temp.quadrel_server_clock (fixed, offset_days) values ('%1', 0)").arg(isoTime));
    }

    QTemporaryDir temp_;
    host::SampleDatabase sample_;
    host::HostSession session_;
    std::unique_ptr<quadrel::TDataModule_Library> dataModule_;
};
