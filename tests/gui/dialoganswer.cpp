#include "dialoganswer.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace {

constexpr int PollMilliseconds = 10;
// Long enough for a dialog on a machine busy with other builds; short enough
// that a dialog nobody can close fails the test long before its timeout.
constexpr int GiveUpRounds = 15000 / PollMilliseconds;

}  // namespace

TFileAnswers::TFileAnswers(QStringList answers, QStringList filters)
    : Answers(std::move(answers)), Filters(std::move(filters))
{
    AskFileName = [this](QWidget*, const TFileQuestion& question) {
        Questions.append(question);
        if (question.ChosenFilter != nullptr)
            *question.ChosenFilter = Filters.isEmpty() ? question.Filter.section(QStringLiteral(";;"), 0, 0)
                                                       : Filters.takeFirst();
        return Answers.isEmpty() ? QString() : Answers.takeFirst();
    };
}

TFileAnswers::~TFileAnswers()
{
    AskFileName = AskWithFileDialog;
}

TModalAnswerer::TModalAnswerer(std::function<bool(QWidget*)> answer) : Answer(std::move(answer))
{
    Poll.callOnTimeout(this, [this] { Round(); });
    Poll.start(PollMilliseconds);
}

int TModalAnswerer::Closed() const
{
    // The last dialog may have closed since the last round.
    const bool lastGone = Current.isNull() ? Rounds > 0 : !Current->isVisible();
    return ClosedCount + (lastGone ? 1 : 0);
}

QString TModalAnswerer::Problem() const
{
    if (!Trouble.isEmpty())
        return Trouble;
    if (Closed() == 0)
        return QStringLiteral("no dialog came up to be answered");
    return {};
}

void TModalAnswerer::Round()
{
    if (Rounds > 0 && (Current.isNull() || !Current->isVisible())) {
        ++ClosedCount;
        Current = nullptr;
        Rounds = 0;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return;
    const bool answered = Answer(modal);
    if (answered && modal != Current) {
        Current = modal;
        Rounds = 0;
    }
    // A dialog the test does not expect would wait for ever just the same.
    if (++(answered ? Rounds : StrangeRounds) < GiveUpRounds)
        return;
    Trouble = answered ? QStringLiteral("the dialog \"%1\" was still open after 15 s of answers")
                       : QStringLiteral("a dialog \"%1\" came up that the test does not answer");
    Trouble = Trouble.arg(modal->windowTitle());
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}
