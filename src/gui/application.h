#pragma once
// The application object: QApplication with a last line of defence, so that
// no exception ever leaves an event handler into Qt's event loop.
#include <QApplication>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
