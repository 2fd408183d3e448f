#include "runtime/data_module.h"
#include "platform/widgets/table_view_grid.h"
#include "runtime/library_globals.h"
#include "runtime/session_routines.h"

#include "host/sample_database.h"
#include "platform/db/query.h"
#include "platform/files/tests/permission_test_support.h"
#include "platform/files/tests/pipe_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace quadrel;
using platform::files::testing::makePipe;
using platform::files::testing::readAsAnOrdinaryUser;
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

// A folder named in quotes, as a path with blanks is often written, is the folder inside them:
// the translation file there is loaded.
TEST(DataModuleCreate, LoadsTheTranslationFileFromAQuotedFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString texts = folder.filePath(QStringLiteral("meus textos"));
    ASSERT_TRUE(QDir().mkpath(texts));
    QFile translation(QDir(texts).filePath(QStringLiteral("traducaodevexpress.ini")));
    ASSERT_TRUE(translation.open(QIODevice::WriteOnly));
    translation.write("[Portuguese]\nscxGridNoDataInfoText=<Sem dados>\n[English]\nscxGridNoDataInfoText=<Nothing here>\n");
    translation.close();
    const QString conf = folder.filePath(QStringLiteral("quadrel.conf"));
    QFile file(conf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Translation]\nFolder=\"" + QFile::encodeName(texts) + "\"\n");
    file.close();
    const SettingsFileNamed named(conf);
    TDataModule_Library module(nullptr);
    EXPECT_EQ(module.translationFilePath(), QDir(texts).filePath(QStringLiteral("traducaodevexpress.ini")));
    EXPECT_TRUE(module.cxLocalizer.isActive());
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

// The settings as load() gives them: the three connection settings, the role password and the
// translation folder.
QStringList loaded()
{
    const InstallationSettings settings = InstallationSettings::load();
    return settings.connectionParams.mid(settings.connectionParams.size() - 3)
           << "ROLE=" + settings.rolePassword << "FOLDER=" + settings.translationFolder;
}

QString fileWith(const QTemporaryDir& folder, const QByteArray& bytes)
{
    const QString path = folder.filePath(QStringLiteral("quadrel.conf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// A password or a path holds whatever characters it holds: each value is the text after the "="
// as written, without the blanks around it, in the file's encoding (a byte-order mark names it;
// without one each line is UTF-8 when it is, otherwise Windows-1252); a value wholly in one pair
// of double quotes is the text inside them.
TEST(InstallationSettingsFile, EachValueIsTheTextAfterTheEqualsSignAsWritten)
{
    QByteArray utf16("\xff\xfe");
    for (const char c : QByteArray("[Role]\r\nPassword=XYZ\r\n[Connection]\r\nUserName=u\r\n"))
        utf16.append(c).append('\0');
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList settings;
    } cases[] = {
        {"every setting", "[Connection]\nServerName=/dados/empresa,filial;2/tolva.db\nUserName = ADMIN \nPassword=abc,def\n"
                          "[Role]\nPassword=ROLEPASSWORD123\n[Translation]\nFolder=/opt/quadrel/textos\n",
         {"SERVER NAME=/dados/empresa,filial;2/tolva.db", "USER NAME=ADMIN", "PASSWORD=abc,def", "ROLE=ROLEPASSWORD123",
          "FOLDER=/opt/quadrel/textos"}},
        {"a semicolon", "[Connection]\nPassword=abc;def\n", {"SERVER NAME=", "USER NAME=", "PASSWORD=abc;def", "ROLE=", "FOLDER="}},
        {"a backslash", "[Connection]\nPassword=ab\\cd\n", {"SERVER NAME=", "USER NAME=", "PASSWORD=ab\\cd", "ROLE=", "FOLDER="}},
        // A value wholly in one pair of double quotes is the text inside them, blanks and all.
        {"quoted values", "[Connection]\nServerName=\"/dados/empresa/tolva.db\"\nUserName = \"  padded  \" \nPassword=\"abc,def\"\n"
                          "[Role]\nPassword=\"ab;cd=e\"\n[Translation]\nFolder=\"/opt/quadrel/meus textos\"\n",
         {"SERVER NAME=/dados/empresa/tolva.db", "USER NAME=  padded  ", "PASSWORD=abc,def", "ROLE=ab;cd=e",
          "FOLDER=/opt/quadrel/meus textos"}},
        {"quotes inside a quoted value", "[Connection]\nServerName=\"\"\nUserName=\"a\"b\"\nPassword=\"\"R\"\"\n[Role]\nPassword=\" \"\n"
                                         "[Translation]\nFolder=\"\"\"\n",
         {"SERVER NAME=", "USER NAME=a\"b", "PASSWORD=\"R\"", "ROLE= ", "FOLDER=\""}},
        // Any other quote stays as written.
        {"quotes not around the whole value", "[Connection]\nServerName=ab\"cd\"\nUserName=\"\nPassword=\"abc\n[Role]\nPassword=abc\"\n"
                                              "[Translation]\nFolder=\"/x\" ;y\n",
         {"SERVER NAME=ab\"cd\"", "USER NAME=\"", "PASSWORD=\"abc", "ROLE=abc\"", "FOLDER=\"/x\" ;y"}},
        {"single quotes", "[Connection]\nPassword='abc'\n[Role]\nPassword=ab\"cd\n",
         {"SERVER NAME=", "USER NAME=", "PASSWORD='abc'", "ROLE=ab\"cd", "FOLDER="}},
        {"an equals sign", "[Connection]\nPassword==a=b\n", {"SERVER NAME=", "USER NAME=", "PASSWORD==a=b", "ROLE=", "FOLDER="}},
        {"Windows-1252", "[Connection]\r\nPassword=A\xe7\xe3o2024\r\n", {"SERVER NAME=", "USER NAME=", "PASSWORD=Ação2024", "ROLE=", "FOLDER="}},
        {"UTF-8 and Windows-1252 lines", "[Connection]\nUserName=Jo\xc3\xa3o\nPassword=A\xe7\xe3o\n",
         {"SERVER NAME=", "USER NAME=João", "PASSWORD=Ação", "ROLE=", "FOLDER="}},
        {"UTF-16 with its mark", utf16, {"SERVER NAME=", "USER NAME=u", "PASSWORD=", "ROLE=XYZ", "FOLDER="}},
        {"CR line ends", "[Role]\rPassword=R1\r[Translation]\rFolder=/x y\r", {"SERVER NAME=", "USER NAME=", "PASSWORD=", "ROLE=R1", "FOLDER=/x y"}},
        {"comments", "; [Role]\n[Role]\n# Password=no\nPassword=yes\n", {"SERVER NAME=", "USER NAME=", "PASSWORD=", "ROLE=yes", "FOLDER="}},
        // A key repeated in its section, also in a section opened again, counts as its last line says.
        {"a repeated key", "[Connection]\nPassword=first\nPassword=last\n[Role]\nPassword=R1\n[Connection]\nUserName=u\n[Role]\nPassword=R2\n",
         {"SERVER NAME=", "USER NAME=u", "PASSWORD=last", "ROLE=R2", "FOLDER="}},
        {"keys of other sections", "Password=top\n[Connection]\nFolder=/no\n[Role]\nUserName=u\n[Translation]\nPassword=p\n",
         {"SERVER NAME=", "USER NAME=", "PASSWORD=", "ROLE=", "FOLDER="}},
        {"an empty file", "", {"SERVER NAME=", "USER NAME=", "PASSWORD=", "ROLE=", "FOLDER="}},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        const SettingsFileNamed named(fileWith(folder, c.bytes));
        EXPECT_EQ(loaded(), c.settings) << c.what;
    }
}

// Only a missing file means no settings. A file that is there but cannot be read is refused at
// the library's start-up, naming the file and the system's cause, and so is a line that is no
// text.
TEST(InstallationSettingsFile, AFileThatIsThereButCannotBeReadIsRefusedAtStartUp)
{
    QTemporaryDir folder;
    const QString loop = folder.filePath(QStringLiteral("loop.conf"));
    ASSERT_TRUE(QFile::link(loop, loop));
    const QString socketPath = folder.filePath(QStringLiteral("socket.conf"));
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const QString locked = folder.filePath(QStringLiteral("locked.conf"));
    QFile lockedFile(locked);
    ASSERT_TRUE(lockedFile.open(QIODevice::WriteOnly));
    lockedFile.write("[Role]\nPassword=X\n");
    lockedFile.close();
    ASSERT_TRUE(lockedFile.setPermissions(QFileDevice::Permissions()));
    const QString plainFile = fileWith(folder, "[Role]\nPassword=X\n");
    const QString broken = folder.filePath(QStringLiteral("broken.conf"));
    QFile brokenFile(broken);
    ASSERT_TRUE(brokenFile.open(QIODevice::WriteOnly));
    brokenFile.write("\xef\xbb\xbf[Role]\nPassword=A\xe7\xe3o\n");
    brokenFile.close();
    const QString zero = folder.filePath(QStringLiteral("zero.conf"));
    QFile zeroFile(zero);
    ASSERT_TRUE(zeroFile.open(QIODevice::WriteOnly));
    zeroFile.write(QByteArray("[Role]\r\nPassword=X\0Y\r\n", 22));
    zeroFile.close();

    const std::pair<QString, std::string> refused[] = {
        {loop, "Too many levels of symbolic links"},
        {socketPath, "No such device or address"},
        {locked, "Permission denied"},
        {plainFile + "/quadrel.conf", "Not a directory"},
        {folder.path(), "it is not a regular file"},
        {broken, "line 2 is not UTF-8 text"},
        {zero, "line 2 holds a zero character"},
    };
    for (const auto& [path, cause] : refused) {
        const SettingsFileNamed named(path);
        const std::string refusal = readAsAnOrdinaryUser([] {
            try {
                InstallationSettings::load();
            } catch (const std::runtime_error& error) {
                return std::string(error.what());
            }
            return std::string("loaded");
        });
        EXPECT_EQ(refusal, "Cannot read the installation settings file " + path.toStdString() + ": " + cause);
    }
    // The library's start-up stops there.
    const SettingsFileNamed named(loop);
    EXPECT_THROW(TDataModule_Library{nullptr}, std::runtime_error);
    ::close(socketFd);
}

} // namespace
