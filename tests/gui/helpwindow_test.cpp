// Finding one's way: the help window with the table of controls, the hint
// before the first pass, and the program's icon.
#include <memory>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextTable>
#include <QtTest>

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "front/messages.h"
#include "gui/helpwindow.h"
#include "gui/imagecontrol.h"
#include "gui/viewwindow.h"
#include "view/draw3d.h"
#include "guitest.h"

// Qt Test runs init before each slot and cleanup after it, so every test starts with a fresh
// recorder and a fresh control panel, while Draw3D is reached as a global and not owned here.
class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void HelpShowsTheTableFromEitherWindow();
    void TableNamesEveryItemOfTheMenu();
    void HintShowsUntilTheFirstPassAndIsNeverSaved();
    void WindowsCarryTheProgramsIcon();
    void HelpShowsTheFormulaLanguage();
    void HelpExplainsEveryMessageInBothLanguages();
    void HelpClosesWithEscAndCtrlW();

private:
    std::unique_ptr<TErrorBoxRecorder> Errors;
    std::unique_ptr<TControl_Panel> Panel;
};

// The recorder is made before the panel, so an error box raised while the panel is built is
// recorded instead of blocking the test.
void TestHelpWindow::init()
{
    Errors = std::make_unique<TErrorBoxRecorder>();
    Panel = std::make_unique<TControl_Panel>();
    Panel->show();
    // Key clicks, grabs and window activation below need the view window mapped first.
    QVERIFY(QTest::qWaitForWindowExposed(Draw3D));
}

void TestHelpWindow::cleanup()
{
    // The panel goes first, so messages raised while it is torn down are still checked below; a
    // test that expects a message must clear it itself or fail here.
    Panel.reset();
    // Any message left fails the test, with all of them joined by " | " in the log.
    QVERIFY2(Errors->Messages.isEmpty(), qPrintable(Errors->Messages.join(" | ")));
    Errors.reset();
}

// The help window that is up, or nullptr.
QTextBrowser* HelpUp()
{
    // A help window that was closed but still exists is skipped by the visibility check, and
    // qobject_cast gives nullptr if the named window is not a QTextBrowser.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("HelpWindow") && window->isVisible())
            return qobject_cast<QTextBrowser*>(window);
    return nullptr;
}

// The rows of the first table of a document, cells joined as ControlsRows joins them.
QStringList ShownRows(const QTextDocument& document)
{
    // The result stays empty when the document has no table.
    QStringList rows;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        auto* table = qobject_cast<QTextTable*>(QTextCursor(block).currentTable());
        if (table == nullptr)
            continue;
        // Row 0 is the header, so it is skipped.
        for (int row = 1; row < table->rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // The selection runs from the cell's first cursor position to its last, so the
                // text is only that cell's; e.g. the cells "F1" and "Help" make the row "F1 |
                // Help".
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells.append(cursor.selectedText().trimmed());
            }
            rows.append(cells.join(QStringLiteral(" | ")));
        }
        // Only the first table counts; blocks after it are not searched.
        break;
    }
    return rows;
}

void TestHelpWindow::HelpShowsTheTableFromEitherWindow()
{
    const QStringList rows = ControlsRows(ControlsTable());
    // A short or empty table would make the comparison below prove little, so more than ten rows
    // are required, and the table is logged when that fails.
    QVERIFY2(rows.size() > 10, qPrintable(ControlsTable()));
    QAction* help = nullptr;
    // The action is found by its text; if several match, the last one wins.
    for (QAction* action : Draw3D->actions())
        if (action->text() == QLatin1String("Help"))
            help = action;
    QVERIFY(help);
    struct Case {
        const char* name;
        QWidget* window;  // active when asked
        std::function<void()> ask;
    } const cases[] = {
        {"F1 in the panel", Panel.get(), [&] { QTest::keyClick(Panel->EditRovX, Qt::Key_F1); }},
        {"F1 in the view", Draw3D, [&] { QTest::keyClick(Draw3D, Qt::Key_F1); }},
        {"the menu's Help", Draw3D, [&] { help->trigger(); }},
    };
    // An open help window is closed first, so the check after c.ask() cannot pass on a window left
    // over from the previous case.
    for (const Case& c : cases) {
        if (QTextBrowser* open = HelpUp())
            open->close();
        QTRY_VERIFY2(HelpUp() == nullptr, c.name);
        // Shortcuts reach only an active window, so the window that is asked is made active before
        // the key or trigger.
        c.window->activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(c.window), c.name);
        c.ask();
        QTRY_VERIFY2(HelpUp() != nullptr, c.name);
        QVERIFY2(ShownRows(*HelpUp()->document()) == rows,
                 qPrintable(QStringLiteral("%1: %2").arg(c.name, ShownRows(*HelpUp()->document()).join(" / "))));
    }
}

void TestHelpWindow::TableNamesEveryItemOfTheMenu()
{
    // Every item the right-click menu shows, submenus by their own name.
    QStringList named;
    // A row such as "Menu | Save picture | …" contributes its second column, "Save picture".
    for (const QString& row : ControlsRows(ControlsTable()))
        if (row.startsWith(QLatin1String("Menu | ")))
            named.append(row.section(QStringLiteral(" | "), 1, 1));
    for (QAction* action : Draw3D->actions()) {
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        // The match is by prefix, so a menu text is found in a table entry that goes on after it.
        const bool found = std::any_of(named.begin(), named.end(),
                                       [&](const QString& item) { return item.startsWith(text); });
        QVERIFY2(found, qPrintable(QStringLiteral("\"%1\" is not in data/controls.md").arg(text)));
    }
}

void TestHelpWindow::HintShowsUntilTheFirstPassAndIsNeverSaved()
{
    QTemporaryDir dir;
    // Whether the image control shows the surface and nothing over it.
    const auto justTheSurface = [] {
        // Both sides are converted to RGB32 and the surface is cut to the grabbed size, so only
        // the pixels count, not the format or any extra area.
        const QImage shown = Draw3D->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const TDraw3D& scene = Draw3D->Scene;
        return shown == SurfaceImage(scene).copy(shown.rect()).convertToFormat(QImage::Format_RGB32);
    };
    // Before any pass, the hint is the first one.
    QCOMPARE(Draw3D->Image->Hint(), FirstHint());
    QVERIFY2(!justTheSurface(), "the hint shows on the blank view");
    // The picture itself stays blank: a saved picture holds no hint.
    const QString saved = dir.filePath(QStringLiteral("blank.png"));
    QVERIFY(Draw3D->SavePicture(saved));
    const QImage image(saved);
    QImage white(image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY2(!image.isNull() && image.convertToFormat(QImage::Format_RGB32) == white, "the saved picture is white");
    // The first pass, even one that fails, takes the hint away for good.
    Panel->EditRovZ->setText(QStringLiteral("sin r"));
    Panel->Start_Button->click();
    QCOMPARE(Errors->Messages.size(), 1);
    Errors->Messages.clear();
    QVERIFY(Draw3D->Image->Hint().isEmpty());
    QVERIFY2(justTheSurface(), "no hint after a pass that failed");
    // With brackets the same formula draws, and the hint stays away.
    Panel->EditRovZ->setText(QStringLiteral("sin(r)"));
    Panel->Start_Button->click();
    QVERIFY(Draw3D->Image->Hint().isEmpty());
    QVERIFY2(justTheSurface(), "no hint after a pass");
}

void TestHelpWindow::WindowsCarryTheProgramsIcon()
{
    // Both images are compared in premultiplied ARGB at the resource's own size, so scaling and
    // format cannot hide a different icon.
    const QImage expected = QImage(QStringLiteral(":/parasurf.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!expected.isNull());
    for (QWidget* window : {static_cast<QWidget*>(Panel.get()), static_cast<QWidget*>(Draw3D)}) {
        const QIcon icon = window->windowIcon();
        QVERIFY2(!icon.isNull(), qPrintable(window->windowTitle()));
        const QImage shown = icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(shown == expected, qPrintable(window->windowTitle()));
    }
}

void TestHelpWindow::HelpShowsTheFormulaLanguage()
{
    QTest::keyClick(Draw3D, Qt::Key_F1);
    QTRY_VERIFY(HelpUp() != nullptr);
    const QString shown = HelpUp()->toPlainText();
    // The language as the README has it, from the one file both show.
    QVERIFY(FormulaLanguage().startsWith(QLatin1String("## The formula language")));
    // Backticks are stripped before searching, because the check reads the plain text; e.g. "`r`,
    // `s`" is looked for as "r, s".
    for (const char* words : {"The formula language", "arcsin", "left-associative", "decimal comma", "255 cells",
                              "Blanks", "`r`, `s`"}) {
        const QString word = QString::fromUtf8(words).remove(QLatin1Char('`'));
        QVERIFY2(shown.contains(word), words);
    }
}

void TestHelpWindow::HelpExplainsEveryMessageInBothLanguages()
{
    QTest::keyClick(Draw3D, Qt::Key_F1);
    QTRY_VERIFY(HelpUp() != nullptr);
    const QString shown = HelpUp()->toPlainText();
    QVERIFY(MessagesTable().startsWith(QLatin1String("## The messages")));
    // Both texts of every catalogue entry must be found in the shown help.
    for (const TMessageText& entry : MessageCatalogue)
        for (const char* text : {entry.Czech, entry.English})
            QVERIFY2(shown.contains(QString::fromUtf8(text)), text);
}

void TestHelpWindow::HelpClosesWithEscAndCtrlW()
{
    struct Case { const char* name; int key; Qt::KeyboardModifiers modifiers; };
    const Case cases[] = {{"Esc", Qt::Key_Escape, {}}, {"Ctrl+W", Qt::Key_W, Qt::ControlModifier}};
    for (const Case& c : cases) {
        // Shortcuts need an active window, which the window manager gives
        // back when the help closes and the offscreen platform does not.
        Draw3D->activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(Draw3D), c.name);
        QTest::keyClick(Draw3D, Qt::Key_F1);
        QTRY_VERIFY2(HelpUp() != nullptr, c.name);
        QTextBrowser* help = HelpUp();
        help->activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(help), c.name);
        // The key goes to the browser's viewport, the widget that has focus inside a QTextBrowser.
        QTest::keyClick(help->viewport(), static_cast<Qt::Key>(c.key), c.modifiers);
        QTRY_VERIFY2(HelpUp() == nullptr, c.name);
        // Closed for good: the next F1 makes a new one.
        QTRY_VERIFY2(Draw3D->findChild<QTextBrowser*>(QStringLiteral("HelpWindow")) == nullptr, c.name);
    }
}

int main(int argc, char** argv)
{
    // The program's own application class is built before the test runs, instead of using
    // QTEST_MAIN.
    TApplication application(argc, argv);
    TestHelpWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "helpwindow_test.moc"
