#include "platform/ui/application.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // What the tests left to the library's application object goes while the QApplication
    // still exists, as a library's objects go when it is unloaded.
    platform::ui::Application::instance().destroyOwnedObjects();
    return result;
}
