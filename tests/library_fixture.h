/*
 * Gives each test its own database folder, host session and loaded library; a test attaches the
 * library with dbSync() and then reads its state as text through ask().
 */
#pragma once

#include "host/host_session.h"
#include "host/modal_answerer.h"
#include "host/plugin_library.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A stand-in host on a fresh sample database that has loaded one plug-in library.
class LibraryFixture : public ::testing::Test {
protected:
    explicit LibraryFixture(const char* libraryPath)
        : sample_(temp_.path())
        , session_(sample_)
        , library_(std::make_unique<host::PluginLibrary>(QString::fromUtf8(libraryPath)))
    {
    }

    void dbSync()
    {
        auto handle = session_.handle();
        library_->dbSync(handle);
    }
    QString ask(const QString& query) { return library_->diagnostics(query); }

    // Members are built from top to bottom and destroyed in reverse, so the library unloads before
    // the session and the database folder go.
    QTemporaryDir temp_;
    host::SampleDatabase sample_;
    host::HostSession session_;
    host::ModalAnswerer answerer_;
    std::unique_ptr<host::PluginLibrary> library_;
};
