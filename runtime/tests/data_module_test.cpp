#include "runtime/data_module.h"
#include "platform/widgets/table_view_grid.h"
#include "runtime/library_globals.h"
#include "runtime/session_routines.h"

#include "host/sample_database.h"
#include "platform/db/query.h"
#include "platform/files/tests/pipe_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace quadrel;
using platform::files::testing::makePipe;
using platform::files::testing::readWithoutAWriter;

namespace {

// Names the installation settings file while it lives, as QUADREL_SETTINGS does.
class SettingsFileNamed {
public:
    explicit SettingsFileNamed(const QString& path) : previous_(qgetenv("QUADREL_SETTINGS"))
    {
        qputenv("QUADREL_SETTINGS", QFile::encodeName(path));
    }
    ~SettingsFileNamed()
    {
        if (previous_.isNull())
            qunsetenv("QUADREL_SETTINGS");
        else
            qputenv("QUADREL_SETTINGS", previous_);
    }
    SettingsFileNamed(const SettingsFileNamed&) = delete;
    SettingsFileNamed& operator=(const SettingsFileNamed&) = delete;

private:
    QByteArray previous_;
};

// The data module connecting by itself, as it does only outside the host's path.
class OwnConnection : public ::testing::Test {
protected:
    OwnConnection() : sample_(temp_.path()) { sample_.ensureCreated(); }
    ~OwnConnection() override { DataModule_Library = nullptr; }

    std::unique_ptr<TDataModule_Library> dataModule(const QStringList& extraParams, const QString& rolePassword)
    {
        InstallationSettings settings;
        settings.connectionParams = QStringList{"SERVER NAME=" + sample_.mainFile()} + extraParams;
        settings.rolePassword = rolePassword;
        auto module = std::make_unique<TDataModule_Library>(nullptr, settings);
        DataModule_Library = module.get();
        return module;
    }

    QTemporaryDir temp_;
    host::SampleDatabase sample_;
};

TEST_F(OwnConnection, AfterConnectSetsTheDefaultCompany)
{
    auto module = dataModule({"DEFAULT COMPANY=2"}, "ROLEPASSWORD123");
    module->Database1.open();
    EXPECT_EQ(EmpresaCorrente(), QVariant(2));
}

TEST_F(OwnConnection, WithoutADefaultCompanyTheSessionGetsCompanyOne)
{
    auto module = dataModule({}, "ROLEPASSWORD123");
    module->Database1.open();
    EXPECT_EQ(EmpresaCorrente(), QVariant(1));
    module->SetEmpresa(3);
    EXPECT_EQ(EmpresaCorrente(), QVariant(3));
}

TEST_F(OwnConnection, ARolePasswordThatIsMissingOrCouldAlterTheStatementAbortsTheConnection)
{
    for (const QString& password : {QString(), QStringLiteral("X; DROP TABLE dual"), QStringLiteral("A B")}) {
        auto module = dataModule({}, password);
        try {
            module->Database1.open();
            ADD_FAILURE() << "connected with role password '" << password.toStdString() << "'";
        } catch (const std::exception& error) {
            EXPECT_FALSE(QString::fromUtf8(error.what()).contains(password.isEmpty() ? "\x01" : password))
                << "the password never appears in an error";
        }
        EXPECT_FALSE(module->Database1.connected());
    }
}

// The translation file lies in the test's own folder, named by the installation settings, so
// nothing is written beside the test program.
TEST(DataModuleCreate, LoadsTheTranslationFileOnlyWhenPresent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    InstallationSettings settings;
    settings.translationFolder = folder.path();
    const QString path = folder.filePath(QStringLiteral("traducaodevexpress.ini"));
    {
        TDataModule_Library module(nullptr, settings);
        EXPECT_EQ(module.translationFilePath(), path);
        EXPECT_FALSE(module.cxLocalizer.isActive());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Portuguese]\nscxGridNoDataInfoText=<Sem dados>\n[English]\nscxGridNoDataInfoText=<Nothing here>\n");
    file.close();
    {
        TDataModule_Library module(nullptr, settings);
        EXPECT_TRUE(module.cxLocalizer.isActive());
        // The library's grids read it: the file's second language.
        EXPECT_EQ(platform::widgets::TableViewGrid().noDataText(), "<Nothing here>");
    }
    EXPECT_EQ(platform::widgets::TableViewGrid().noDataText(), "<No data to display>") << "gone with the data module";
}

TEST(DataModuleCreate, TheTranslationFileIsNextToTheHostsExecutableUnlessTheSettingsNameAFolder)
{
    EXPECT_EQ(TDataModule_Library(nullptr, InstallationSettings{}).translationFilePath(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini")));

    QTemporaryDir folder;
    const QString conf = folder.filePath(QStringLiteral("quadrel.conf"));
    QFile file(conf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Translation]\nFolder=/opt/quadrel/textos\n");
    file.close();
    const SettingsFileNamed named(conf);
    EXPECT_EQ(InstallationSettings::load().translationFolder, "/opt/quadrel/textos");
}

// The settings file is read at the library's start-up: a pipe in its place, with no program
// writing into it, or a device, is refused at once, naming the file, rather than waited on or read
// as whatever it gives. Should the load wait, a writer comes along long after a refusal would have
// come, so that the test fails rather than hangs.
TEST(InstallationSettingsFile, WhatIsNoRegularFileIsRefusedWithoutWaitingForAWriter)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("quadrel.conf"));
    ASSERT_TRUE(makePipe(pipe));
    const QString zeros = folder.filePath(QStringLiteral("zeros.conf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeros));
    for (const QString& path : {pipe, zeros}) {
        SCOPED_TRACE(path.toStdString());
        const SettingsFileNamed named(path);
        const std::string refusal = readWithoutAWriter(pipe, [] {
            try {
                InstallationSettings::load();
            } catch (const std::runtime_error& error) {
                return std::string(error.what());
            }
            return std::string("loaded");
        });
        EXPECT_EQ(refusal, "Cannot read the installation settings file " + path.toStdString() + ": it is not a regular file");
    }
    // A missing file gives the settings no file holds.
    const SettingsFileNamed missing(folder.filePath(QStringLiteral("nao-ha.conf")));
    const InstallationSettings none = InstallationSettings::load();
    EXPECT_EQ(none.connectionParams.mid(none.connectionParams.size() - 3), (QStringList{"SERVER NAME=", "USER NAME=", "PASSWORD="}));
    EXPECT_EQ(none.rolePassword, QString());
}

} // namespace
