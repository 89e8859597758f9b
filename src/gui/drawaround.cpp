/*
 * Creates the view's checkable "Draw around errors" action and its hidden note label, then places
 * that note along the view's bottom edge. AddDrawAround must come first, because
 * ShowDrawAroundNote takes the note's parent as the view it fits.
 */
#include "gui/drawaround.h"

#include <QAction>
#include <QLabel>
#include <QWidget>

TDrawAround AddDrawAround(QWidget& view)
{
    TDrawAround drawAround;
    drawAround.Item = new QAction(QStringLiteral("Draw around errors"), &view);
    drawAround.Item->setCheckable(true);
    view.addAction(drawAround.Item);

    drawAround.Note = new QLabel(&view);
    drawAround.Note->setObjectName(QStringLiteral("DrawAroundNote"));
    drawAround.Note->setWordWrap(true);
    drawAround.Note->setMargin(4);
    drawAround.Note->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 200);"));
    drawAround.Note->hide();
    return drawAround;
}

void ShowDrawAroundNote(const TDrawAround& drawAround, const QString& note)
{
    QLabel* label = drawAround.Note;
    label->setText(note);
    if (note.isEmpty()) {
        label->hide();
        return;
    }
    const QWidget* view = label->parentWidget();
    // With word wrap on, this is the height the note needs at the view's full width, so the label
    // sits flush against the bottom edge.
    const int height = label->heightForWidth(view->width());
    label->setGeometry(0, view->height() - height, view->width(), height);
    // Keeps the note above the view's other child widgets.
    label->raise();
    label->show();
}
