#pragma once
// What the panel's fields say of themselves and of texts they cannot show or
// hold: each field's tooltip says what it holds and in what unit, a formula
// too long for its field shows the whole text under it, and a paste that the
// field cut to its room says so beside the field.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;

class TFieldTips : public QObject {
public:
    // Watches the fields; formulas are those whose whole text a tooltip shows.
    TFieldTips(QObject* parent, const QList<QLineEdit*>& fields, const QList<QLineEdit*>& formulas);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowWholeText(QLineEdit* field);
    void NoteEdit(QLineEdit* field);

    // Each field's text before an edit: the line edit tells of an edit
    // before it tells of the new text.
    QHash<QLineEdit*, QString> Before;
};

// What a panel field holds and its unit, by its control name; empty for
// another widget.
QString FieldTip(const QLineEdit* field);

// The notice of a paste cut to a field's room of `room` characters.
QString PasteCutNotice(int room);
