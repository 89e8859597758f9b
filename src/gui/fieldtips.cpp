#include "gui/fieldtips.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include "scene/fields.h"

namespace {

// Characters a line of a formula's tooltip holds: a long formula, which has
// no blanks to break at, would otherwise make a tooltip wider than the screen.
constexpr int TipLineLength = 64;

// The width a field has for its text: its contents less the margins Qt's
// line edit keeps on either side of the text.
int TextRoom(const QLineEdit* field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    constexpr int LineEditSideMargin = 2;
    return contents.width() - margins.left() - margins.right() - 2 * LineEditSideMargin;
}

// How many characters an edit put in: what lies between the start and the
// end that the texts before and after have in common.
qsizetype InsertedLength(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return after.size() - start - end;
}

}  // namespace

QString FieldTip(const QLineEdit* field)
{
    for (const TPanelField& row : PanelFields)
        if (field->objectName() == QLatin1String(row.ControlName))
            return QString::fromUtf8(row.Tip);
    return {};
}

QString PasteCutNotice(int room)
{
    return QStringLiteral("Pasted text cut to %1 characters: the field holds no more.").arg(room);
}

TFieldTips::TFieldTips(QObject* parent, const QList<QLineEdit*>& fields, const QList<QLineEdit*>& formulas)
    : QObject(parent)
{
    for (QLineEdit* field : fields) {
        field->installEventFilter(this);
        Before.insert(field, field->text());
        connect(field, &QLineEdit::textEdited, this, [this, field] { NoteEdit(field); });
        connect(field, &QLineEdit::textChanged, this, [this, field] { Before.insert(field, field->text()); });
    }
    for (QLineEdit* field : formulas) {
        connect(field, &QLineEdit::textChanged, this, [this, field] { ShowWholeText(field); });
        ShowWholeText(field);
    }
}

bool TFieldTips::eventFilter(QObject* watched, QEvent* event)
{
    // The tooltip says what the field holds, and under it the field's own
    // tooltip: the whole text that the field cannot show.
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (event->type() != QEvent::ToolTip || field == nullptr || FieldTip(field).isEmpty())
        return QObject::eventFilter(watched, event);
    QString tip = FieldTip(field);
    if (!field->toolTip().isEmpty())
        tip += QStringLiteral("\n\n") + field->toolTip();
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, field);
    return true;
}

void TFieldTips::ShowWholeText(QLineEdit* field)
{
    const QString text = field->text();
    if (field->fontMetrics().horizontalAdvance(text) <= TextRoom(field)) {
        field->setToolTip(QString());
        return;
    }
    QStringList lines;
    for (qsizetype at = 0; at < text.size(); at += TipLineLength)
        lines.append(text.mid(at, TipLineLength));
    field->setToolTip(lines.join(QLatin1Char('\n')));
}

void TFieldTips::NoteEdit(QLineEdit* field)
{
    // An edit that inserted more than a key does and filled the field to its
    // room, while what could have been pasted is not in the field whole, was
    // a paste the field cut without a word; the notice is the word.
    const QString text = field->text();
    if (text.size() < field->maxLength() || InsertedLength(Before.value(field), text) < 2)
        return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    QStringList pasted = {clipboard->text(QClipboard::Clipboard)};
    if (clipboard->supportsSelection())
        pasted.append(clipboard->text(QClipboard::Selection));
    pasted.removeAll(QString());
    const bool whole = std::any_of(pasted.begin(), pasted.end(), [&](const QString& p) { return text.contains(p); });
    if (!pasted.isEmpty() && !whole)
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), PasteCutNotice(field->maxLength()), field);
}
