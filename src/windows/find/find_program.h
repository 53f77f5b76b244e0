#pragma once

#include "core/program_search.h"
#include "platform/form.h"

#include <QString>
#include <vector>

class QLineEdit;
class QListView;
class QPushButton;
template <class Window>
class FindItemsModel;

// Find a Program: a text line and the list of what matches it, among the places of every category
// and the installed applications, ranked by how often and how lately each was started. Enter or a
// click starts the chosen line as a click on a place does, the arrows move, Escape closes.
class FindProgram : public platform::Form {
    Q_OBJECT
public:
    FindProgram();
    ~FindProgram() override;

    // Opens the window, or brings it forward with its text chosen, ready to be typed over.
    static void open();

    // Controls.
    QLineEdit* Query;
    QListView* Matches;
    QPushButton* ClearHistory;

    // The lines shown, best first.
    int lineCount() const { return int(order_.size()); }
    const FindItem& line(int row) const { return items_[order_[row]]; }
    // The chosen line, or -1.
    int chosenLine() const;

    // Handlers.
    void Query_Change();
    // Starts the chosen line; the window closes when it started.
    void StartChosen();
    void Matches_Click(int row);
    void ClearHistory_Click();
    void Applications_Change();

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void readPlaces();
    void weigh();
    void showMatches();
    void choose(int row);
    bool handleKey(int key);

    std::vector<FindItem> places_;
    std::vector<FindItem> items_;  // places_, then the installed applications
    std::vector<int> order_;
    FindItemsModel<FindProgram>* model_;
};

// Ctrl+F and "/" open Find from this window.
void installFindKeys(platform::Form& window);
