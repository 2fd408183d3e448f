#pragma once

#include <QString>

namespace host {

// The stand-in host's sample database: a folder with the main file and one
// attached file per schema, so that "schema.table" works as the system writes it.
class SampleDatabase {
public:
    explicit SampleDatabase(QString folder);

    // Creates the folder and its files when the main file does not exist yet.
    void ensureCreated() const;
    QString mainFile() const;
    // The counted-stock file of the demo (store-room 1 of company 1), written (again)
    // into the folder; returns its path.
    QString countedStockDemoFile() const;
    const QString& folder() const { return folder_; }

private:
    void create() const;
    QString folder_;
};

} // namespace host
