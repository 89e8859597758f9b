#pragma once
// Answering dialogs in place of the user. Most tests answer the menus'
// questions for a file name with TFileAnswers, without any dialog; the few
// that drive a real modal dialog answer it with TModalAnswerer, which never
// lets the test wait for ever.
#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "gui/filedialog.h"

// Stands in for the file dialog for as long as it lives: notes each question
// and answers it with the next of Answers (an empty name, as a cancel, once
// they are used up). A question that asks which filter was chosen is told
// the next of Filters, or its own first filter once they are used up.
class TFileAnswers {
public:
    explicit TFileAnswers(QStringList answers = {}, QStringList filters = {});
    ~TFileAnswers();
    QStringList Answers;
    QStringList Filters;
    QList<TFileQuestion> Questions;
};

// Answers the modal dialogs that come up while it lives, from the dialog's own
// event loop: every 10 ms it hands the active modal widget to Answer, which
// answers it and returns true, or returns false when it is not the dialog
// expected. It answers the same dialog again on every round until it is gone,
// because a dialog may refuse an answer while busy (a file dialog still
// reading its folder). A dialog still up after 15 seconds is closed and the
// reason kept in Problem, so the test fails with it instead of hanging.
class TModalAnswerer : public QObject {
public:
    explicit TModalAnswerer(std::function<bool(QWidget*)> answer);
    // How many dialogs it has answered and seen close.
    int Closed() const;
    // Empty while all went well; else what went wrong, for the test's message.
    QString Problem() const;

private:
    void Round();

    std::function<bool(QWidget*)> Answer;
    QTimer Poll;
    QPointer<QWidget> Current;
    int Rounds = 0;         // rounds the current dialog has been up
    int StrangeRounds = 0;  // rounds a dialog the test does not answer has been up
    int ClosedCount = 0;
    QString Trouble;
};
