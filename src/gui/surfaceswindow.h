#pragma once
// The Surfaces window: the scene's surfaces after the first, which the
// control panel edits. A list to add to, remove from and reorder, and under
// it a small form for the chosen surface: its title, three formulas, two
// ranges and colouring. Not modal: it stays open beside the two windows, and
// Enter in its form draws as Enter in the panel does.
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "pass/passoptions.h"
#include "scene/scenefile.h"
#include "scene/surface.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TSurfacesWindow : public QWidget {
public:
    // A window of its own that goes with parent.
    explicit TSurfacesWindow(QWidget* parent);

    // The further surfaces as the list has them, in drawing order.
    const std::vector<TSurface>& Surfaces() const { return List; }
    // Fills the list; the first row is chosen.
    void SetSurfaces(const std::vector<TSurface>& surfaces);
    // Takes what a scene opened holds beyond the panel and its colouring:
    // the further surfaces, and the first one's title and side colours,
    // which have no field and are kept for the pass and the next save.
    void ShowScene(const TScene& scene);
    // Puts those into scene, whose texts and colouring are the panel's.
    void TakeInto(TScene& scene) const;
    // Puts them into a pass's options, whose colouring is the panel's, so
    // that the pass draws every surface.
    void ApplyTo(TPassOptions& options) const;
    // Shows the window with the row of a further surface chosen (surface
    // counts from 0, the panel's first) and the focus in its edit of the
    // panel's field; the edit, or nullptr for a field it has none of.
    QLineEdit* ShowField(int32_t surface, int32_t field);
    // The chosen row (from 0), or -1 when the list is empty.
    int Chosen() const;
    void Choose(int row);
    // The form's edit of one text of the chosen surface.
    QLineEdit* Edit(std::string TSurface::*member) const;

    // Adds a surface of the default texts after the last and chooses it;
    // removes the chosen one; moves the chosen one a row up or down.
    void Add();
    void Remove();
    void Move(int by);

    // Called after a surface was added, removed or moved, and after Enter
    // in the form: the picture is drawn again.
    std::function<void()> Changed;
    std::function<void()> Start;

    QListWidget* Rows;
    QPushButton* AddButton;
    QPushButton* RemoveButton;
    QPushButton* UpButton;
    QPushButton* DownButton;
    QComboBox* Colour;  // each item's data is the colouring's name
    QLineEdit* Front;   // "#8febff"; a text that is no colour is not taken
    QLineEdit* Back;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowChosen();
    void TakeForm();
    void ShowRow(int row);
    void EnableButtons();

    std::vector<TSurface> List;
    std::string FirstTitle;
    TSideColours FirstSides;
    std::vector<std::pair<std::string TSurface::*, QLineEdit*>> Edits;
    bool Showing = false;  // the form is being filled, not typed into
};

// Adds "Surfaces…" to view's right-click menu, which shows the window
// (one for the program, a child of view) and raises it when it is up.
TSurfacesWindow* AddSurfacesWindow(QWidget& view);
