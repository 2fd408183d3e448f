/*
 * Checks the path of a key press through a form. A matching, enabled menu shortcut is tried first,
 * from the focused control's menu outward to the form's; then the form's preview sees the
 * character and may change or swallow it; what remains reaches the focused control. The test form
 * combines these stages, with Esc bound to a closing menu item and Enter moving the focus. The
 * fixture shows and activates it before each test, since focus and key handling depend on the
 * active window. One separate test covers stepping through the columns of a grid.
 */
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "ui_test_support.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform::ui;
using platform::ui::testing::showActive;

namespace {

// A form with the base forms' keyboard handling: Enter moves on, Esc closes through the
// form's popup menu, and an optional replacement of typed characters.
class KeyForm : public Form {
public:
    // The creation order of the edits and the memo is the order in which Enter is expected to
    // visit them. Key preview has to be on for formKeyPress to see keys meant for the child
    // controls.
    KeyForm()
    {
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        memo = new QPlainTextEdit(this);
        last = new QLineEdit(this);
        setKeyPreview(true);
        formMenu = new PopupMenu(this);
        sair = formMenu->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape),
                                 [this](QObject* sender) {
                                     // Recorded before close, so a test can tell that the form was
                                     // closed by this item and which action was passed as sender.
                                     sairSender = sender;
                                     close();
                                 });
    }

    QLineEdit* first;
    QLineEdit* second;
    QPlainTextEdit* memo;
    QLineEdit* last;
    PopupMenu* formMenu;
    QAction* sair;
    QObject* sairSender = nullptr;
    // The characters as they arrived, before any replacement. Keys taken by a menu shortcut do not
    // appear here.
    QList<QChar> previewed;
    // Empty by default, in which case characters pass unchanged.
    std::function<void(QChar&)> replace;

protected:
    // The order matters: the key is logged as typed, then replaced, and the focus move acts on the
    // replaced key. The key is passed by reference, so whatever is left in it is what the edit
    // receives.
    void formKeyPress(QChar& key) override
    {
        previewed << key;
        if (replace)
            replace(key);
        moveFocusOnEnter(*this, key);
    }
};

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(showActive(form)); }
    void TearDown() override { Application::instance().clearExceptionHandler(); }
    KeyForm form;
};

TEST_F(KeysTest, EnterMovesToTheNextControlWithoutReachingTheEdit)
{
    int returnPressed = 0;
    QObject::connect(form.first, &QLineEdit::returnPressed, [&returnPressed] { ++returnPressed; });
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Return);
    EXPECT_EQ(form.activeControl(), form.second);
    // Qt reports the keypad's Enter as a different key from Return; the preview must see both as
    // kEnterKey.
    QTest::keyClick(form.second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form.activeControl(), form.memo);
    // The edit would emit returnPressed if the key got through to it, so zero shows that the
    // preview consumed it.
    EXPECT_EQ(returnPressed, 0);
    EXPECT_EQ(form.previewed, (QList<QChar>{kEnterKey, kEnterKey}));
}

TEST_F(KeysTest, AMemoKeepsTheEnter)
{
    form.memo->setFocus();
    QTest::keyClicks(form.memo, QStringLiteral("ab"));
    QTest::keyClick(form.memo, Qt::Key_Return);
    QTest::keyClicks(form.memo, QStringLiteral("c"));
    EXPECT_EQ(form.activeControl(), form.memo);
    // The line break proves that Enter reached the memo, and the "c" after it that the focus
    // stayed there.
    EXPECT_EQ(form.memo->toPlainText(), "ab\nc");
}

TEST_F(KeysTest, ThePreviewCanSwallowOrReplaceATypedCharacter)
{
    form.replace = [](QChar& key) {
        if (key == u'.')
            key = u',';
        else if (key == u'x')
            key = QChar();
    };
    form.first->setFocus();
    QTest::keyClicks(form.first, QStringLiteral("1x.5"));
    // Typing "1x.5": the 1 passes, the x becomes a null character and is dropped, the dot turns
    // into a comma and the 5 passes, giving "1,5".
    EXPECT_EQ(form.first->text(), "1,5");
}

TEST_F(KeysTest, EscRunsTheFormMenuItemFromAnyControlBeforeThePreview)
{
    form.second->setFocus();
    QTest::keyClick(form.second, Qt::Key_Escape);
    EXPECT_EQ(form.sairSender, form.sair);
    EXPECT_FALSE(form.isVisible());
    // The shortcut is handled before the preview, so the form closes without formKeyPress having
    // seen the Esc.
    EXPECT_TRUE(form.previewed.isEmpty());
}

TEST_F(KeysTest, TheInnermostMenuWinsAndDisabledItemsLetTheKeyPass)
{
    int editItem = 0;
    int formItem = 0;
    // Both menus bind Return. This one belongs to the second edit, so it applies while that edit
    // has the focus; the form's item covers the other controls.
    auto* editMenu = new PopupMenu(form.second);
    QAction* localizar = editMenu->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                                           QKeySequence(Qt::Key_Return), [&editItem](QObject*) { ++editItem; });
    form.formMenu->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return),
                           [&formItem](QObject*) { ++formItem; });

    form.second->setFocus();
    QTest::keyClick(form.second, Qt::Key_Return);
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Return);
    EXPECT_EQ(editItem, 1);
    EXPECT_EQ(formItem, 1);

    // With the edit's item disabled, Return in the second edit falls through to the form's item,
    // raising formItem from 1 to 2. With the closing item disabled too, Esc finds no menu item and
    // goes on to the preview.
    localizar->setEnabled(false);
    form.sair->setEnabled(false);
    form.second->setFocus();
    QTest::keyClick(form.second, Qt::Key_Return);
    QTest::keyClick(form.second, Qt::Key_Escape);
    EXPECT_EQ(editItem, 1);
    EXPECT_EQ(formItem, 2);
    EXPECT_TRUE(form.isVisible());
    // Just the Esc is listed: the three Returns were taken by menu items and did not reach the
    // preview.
    EXPECT_EQ(form.previewed, QList<QChar>{kEscapeKey});
}

TEST_F(KeysTest, MenuShortcutsOfAnotherWindowDoNotFireHere)
{
    // Has an Esc item of its own but is not shown; the key must run the item of the window it was
    // sent to.
    KeyForm other;
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Escape);
    EXPECT_EQ(other.sairSender, nullptr);
    EXPECT_EQ(form.sairSender, form.sair);
}

TEST_F(KeysTest, AFailingItemIsReportedAndTheKeyIsConsumed)
{
    // No exception handler is set in this test, so the item's failure is reported as a message
    // box, which this script records instead of showing.
    ScopedMessageScript messages;
    form.formMenu->addItem(QStringLiteral("F3"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3),
                           [](QObject*) { throw std::runtime_error("search failed"); });
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_F3);
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests().front().text, "search failed");
}

TEST_F(KeysTest, MenuItemsKeepTheirCaptionsShortcutsAndOrder)
{
    auto* menu = new PopupMenu(form.first);
    menu->addItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3), {});
    menu->addSeparator();
    menu->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape), {});
    // The separator counts as an item, so it holds index 1 between the two named ones.
    ASSERT_EQ(menu->items().size(), 3);
    EXPECT_EQ(menu->item(QStringLiteral("Pesquisar1"))->text(), "&Localizar");
    EXPECT_EQ(menu->item(QStringLiteral("Pesquisar1"))->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_TRUE(menu->items().at(1)->isSeparator());
    EXPECT_EQ(menu->item(QStringLiteral("missing")), nullptr);
    // Attaching a popup menu switches the control to a custom context menu; bindEscape, tested
    // below, leaves that policy alone.
    EXPECT_EQ(form.first->contextMenuPolicy(), Qt::CustomContextMenu);

    // Clicking an item in the open menu runs the same guarded handler as its shortcut.
    int runs = 0;
    // An empty key sequence gives the item no shortcut, so it can be run only by triggering it.
    menu->addItem(QStringLiteral("Run"), QStringLiteral("Run"), QKeySequence(), [&runs](QObject*) { ++runs; });
    menu->item(QStringLiteral("Run"))->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(KeysTest, BindEscapeRunsAGivenAction)
{
    Form plain;
    int runs = 0;
    bindEscape(&plain, [&runs](QObject*) { ++runs; });
    ASSERT_TRUE(showActive(plain));
    QTest::keyClick(&plain, Qt::Key_Escape);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(plain.isVisible()); // Esc has no built-in meaning on a form
    EXPECT_EQ(plain.contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST_F(KeysTest, EscDoesNothingOnAFormThatDoesNotBindIt)
{
    Form plain;
    auto* edit = new QLineEdit(&plain);
    ASSERT_TRUE(showActive(plain));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(plain.isVisible());
}

TEST_F(KeysTest, EnterDuringAModalShowReachesTheModalForm)
{
    KeyForm modal;
    int ok = 0;
    modal.formMenu->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return),
                            [&](QObject*) {
                                ++ok;
                                modal.setModalResult(mrOk);
                            });
    // Queued before showModal, which blocks; the key is therefore sent from inside the modal loop.
    QTimer::singleShot(0, &modal, [&] {
        // Falls back to the form itself when no control has the focus yet, so the key has a target
        // either way.
        QWidget* focused = modal.activeControl() ? modal.activeControl() : &modal;
        QTest::keyClick(focused, Qt::Key_Return);
    });
    EXPECT_EQ(modal.showModal(), mrOk);
    EXPECT_EQ(ok, 1);
}

TEST(SelectNextColumn, StepsRightAndWrapsToTheFirstColumn)
{
    // Two rows of three columns. From row 1, column 1 the steps go to column 2 and then to column
    // 0 of the same row; wrapping does not move to another row.
    QStandardItemModel model(2, 3);
    QTableView grid;
    grid.setModel(&model);
    grid.setCurrentIndex(model.index(1, 1));
    selectNextColumn(grid);
    EXPECT_EQ(grid.currentIndex(), model.index(1, 2));
    selectNextColumn(grid);
    EXPECT_EQ(grid.currentIndex(), model.index(1, 0));
}

} // namespace
