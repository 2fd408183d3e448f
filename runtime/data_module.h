#pragma once

#include "platform/db/database.h"
#include "platform/ui/language.h"
#include "platform/ui/localizer.h"
#include "runtime/installation_settings.h"

#include <QObject>

namespace quadrel {

// The library's data module: the database component every query reaches by the
// name "Data_Base", the language dispatcher of the forms and the localizer of the
// grid and editor components.
class TDataModule_Library : public QObject {
public:
    explicit TDataModule_Library(QObject* owner,
                                 InstallationSettings settings = InstallationSettings::load());
    ~TDataModule_Library() override;

    platform::db::Database Database1{QStringLiteral("Data_Base"), QStringLiteral("Default")};
    platform::ui::LanguageDispatcher siLangDispatcher_Main;
    platform::ui::Localizer cxLocalizer;

    // Loads "traducaodevexpress.ini" from the folder of the host's executable (or the one the
    // installation settings name), when present.
    // The library's grid and editor widgets take their texts from cxLocalizer while the
    // data module lives.
    void DataModuleCreate(QObject* sender);
    // Prepares a session that Database1 opened by itself: role, NLS settings, company.
    void Database1AfterConnect(platform::db::Database& sender);
    void SetEmpresa(double codigo_empresa);

    QString translationFilePath() const;

private:
    QString rolePassword_;
    QString translationFolder_;
};

} // namespace quadrel
