#pragma once

#include "platform/form.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class PlaceRepair;
class QLabel;
class QPushButton;
namespace platform {
class DeferredTask;
class ListBox;
}  // namespace platform

// Scan for Broken Links: goes through every category and lists the titles of the places whose
// program was moved or deleted. It borrows My Programs as its loader: for each category it asks
// My Programs to load it, waits for the answer in Label3, then tests the twenty paths there.
class Links : public platform::Form {
    Q_OBJECT
public:
    Links();

    // Controls.
    QLabel* Label1;
    QLabel* Label2;  // status line
    QPushButton* Command1;
    QPushButton* Command2;
    platform::ListBox* List1;  // titles of the broken places

    // Hidden cells.
    QStringList List3;                        // the ten category names, entry i = category i + 1
    QString Label8 = QStringLiteral("0");     // the number of the category name read last
    QString Label7 = QStringLiteral("type");  // My Programs' category when this window was made

    // Deferred tasks.
    platform::DeferredTask* Timer4;  // name fill, one name per run
    platform::DeferredTask* Timer3;  // category step
    platform::DeferredTask* Timer1;  // place scan, once My Programs has loaded the category

    // Window variable: the category being scanned, 1 to 10; 0 when idle, 11 past the last.
    std::int16_t ScanCategory = 0;

    void Timer4_Timer();
    void Command1_Click();
    void Timer3_Timer();
    void Timer1_Timer();
    void Command2_Click();
    // Tests the twenty places My Programs holds, lists those that would not start (a program,
    // launcher or document that is gone, a folder or document given arguments, a launcher whose
    // program is gone, a document no application opens) and schedules the next category.
    void ScanStep();

protected:
    void load() override;
    bool queryUnload(platform::UnloadMode mode) override;

private:
    void buildControls();
    void switchMyProgramsBack();

    // Stands for the scan now running in My Programs' reload queue; a new Start replaces it, so
    // that the reloads an earlier run asked for answer nobody.
    std::unique_ptr<QObject> scanRun_;
    PlaceRepair* repair_;  // looks for where the listed places' programs went
};
