/*
 * Runs the broken-link scan as a chain of deferred tasks that hand control to one another. Loading
 * the window fills List3 with category names, one per Timer4 run, and keeps My Programs' category
 * in Label7. Start arms Timer3, which picks the next named category and asks My Programs to reload
 * it under the scanRun_ token. Timer1 then waits for that reload and calls ScanStep, which feeds
 * each broken place to both List1 and PlaceRepair and re-arms Timer3. Past the last category the
 * repair search starts and My Programs goes back to Label7.
 */
#include "windows/link_scanner/links.h"

#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "platform/control_names.h"
#include "platform/deferred_task.h"
#include "platform/plain_text.h"
#include "platform/program_starter.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/statement_errors.h"
#include "windows/link_scanner/place_repair.h"
#include "windows/my_programs/form3.h"

#include <QLabel>
#include <QPushButton>

using platform::Forms;

namespace {

// Past the last category: the category step ends the scan there.
constexpr std::int16_t kPastLastCategory = kCategoryCount + 1;

// Every control by the name the window calls it, so that logs say where.
void nameControls(Links& window)
{
    platform::nameControl(window.Label1, QStringLiteral("Label1"));
    platform::nameControl(window.Label2, QStringLiteral("Label2"));
    platform::nameControl(window.Command1, QStringLiteral("Command1"));
    platform::nameControl(window.Command2, QStringLiteral("Command2"));
    platform::nameControl(window.List1, QStringLiteral("List1"));
}

}  // namespace

Links::Links() : Form(platform::FormStyle::FixedTool)
{
    setWindowTitle(QStringLiteral("Scan for Broken Links"));
    setClientSize(247, 183);
    buildControls();
    // PlaceRepair sets List1's click handler and places its controls below it, so it is made only
    // after buildControls has created List1.
    repair_ = new PlaceRepair(*this);
    Timer4 = makeTask("Timer4_Timer", [this] { Timer4_Timer(); });
    Timer3 = makeTask("Timer3_Timer", [this] { Timer3_Timer(); });
    Timer1 = makeTask("Timer1_Timer", [this] { Timer1_Timer(); });
    nameControls(*this);
    describeHandlers({
        {"Command1_Click", "look for broken links"},
        {"Command2_Click", "stop looking for broken links"},
    });
}

void Links::buildControls()
{
    Label1 = platform::makePlainLabel(this, QRect(8, 8, 233, 25), Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setText(
        QStringLiteral("Press start to scan for programs that have been moved or deleted."));
    Label2 = platform::makePlainLabel(this, QRect(24, 40, 209, 17), Qt::AlignRight | Qt::AlignTop);
    Label2->setText(QStringLiteral("Idle"));
    Command1 = platform::makeCommandButton(this, QStringLiteral("Start"), QRect(72, 64, 81, 25));
    Command2 = platform::makeCommandButton(this, QStringLiteral("Cancel"), QRect(160, 64, 81, 25));
    List1 = new platform::ListBox(this);
    List1->setGeometry(8, 96, 233, 82);
    connect(Command1, &QPushButton::clicked, this,
            guard("Command1_Click", [this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this,
            guard("Command2_Click", [this] { Command2_Click(); }));
}

void Links::load()
{
    move(92, 100);
    // ScanSlot is shared through Module1; resetting it here makes the first ScanStep begin at
    // place 0.
    Module1::ScanSlot = 0;
    List3.clear();
    // Label7 keeps the category My Programs showed, so switchMyProgramsBack can restore it when
    // the scan ends or the window closes.
    Label7 = Forms::get<Form3>().ProgramName;
    Timer4->arm();
}

// A name that cannot be read is left out, as a failing statement is skipped.
void Links::Timer4_Timer()
{
    platform::StatementErrors errors;
    // Label8 counts up from "0", so the runs read names 1, 2 and so on, and the task disarms after
    // the run that reads name kCategoryCount.
    Label8 = QString::number(Label8.toInt() + 1);
    const int number = Label8.toInt();
    errors([&] { List3 << readCategoryName(number); });
    if (number >= kCategoryCount) Timer4->disarm();
}

void Links::Command1_Click()
{
    Label2->setText(QStringLiteral("Preparing to scan..."));
    List1->clearEntries();
    repair_->clear();
    ScanCategory = 0;
    Module1::ScanSlot = 0;
    // The reloads an earlier run is still waiting for are of no use to this one.
    scanRun_ = std::make_unique<QObject>();
    Timer3->arm();
}

// Categories without a name are passed over within this one run.
void Links::Timer3_Timer()
{
    QString name;
    do {
        ++ScanCategory;
        // A number past List3's size gives an empty name, so the loop stops at kPastLastCategory
        // at the latest; the status text set for skipped names is overwritten.
        name = ScanCategory <= List3.size() ? List3[ScanCategory - 1] : QString();
        Label2->setText(QStringLiteral("Scanning in ") + name + QStringLiteral("..."));
    } while (name.isEmpty() && ScanCategory < kPastLastCategory);
    if (!name.isEmpty() && ScanCategory < kPastLastCategory) {
        // The reload carries this run's token; Timer1 waits for it to be handed back under the
        // same token.
        Forms::get<Form3>().RequestReload(MakeCategoryKey(name), scanRun_.get());
        Timer1->arm();
        Timer3->disarm();
        return;
    }
    Label2->setText(QStringLiteral("Done."));
    repair_->search();
    ScanCategory = 0;
    switchMyProgramsBack();
    Timer3->disarm();
}

void Links::Timer1_Timer()
{
    // Until the tagged reload is ready, returning leaves Timer1 armed, so it checks again on its
    // next run.
    if (!Forms::get<Form3>().TakeReload(scanRun_.get())) return;
    ScanStep();
    Timer1->disarm();
}

void Links::ScanStep()
{
    const Form3& loaded = Forms::get<Form3>();
    while (Module1::ScanSlot < kPlaceCount) {
        // Post-increment: ScanSlot already names the next place while this one is tested.
        const int index = Module1::ScanSlot++;
        const QString& path = loaded.Path[index];
        // The starter's own decision, which the missing badge shows too.
        if (const platform::StartOutcome outcome = platform::ProgramStarter::check(path);
            outcome.broken()) {
            // List1 and the repair list gain an entry together, so entry i of both stays the same
            // place.
            List1->addEntry(loaded.Title[index]->text());
            repair_->add(loaded.ProgramName, index, path, outcome);
        }
        // After the last place the counter is reset for the next category, and Timer3 moves on to
        // it.
        if (Module1::ScanSlot == kPlaceCount) {
            Module1::ScanSlot = 0;
            Timer3->arm();
            return;
        }
    }
}

void Links::switchMyProgramsBack()
{
    Forms::get<Form3>().RequestReload(Label7);
}

void Links::Command2_Click()
{
    switchMyProgramsBack();
    unload();
}

// The close box does what Cancel does.
bool Links::queryUnload(platform::UnloadMode mode)
{
    // Only a close by the user switches My Programs back here; returning true lets the window
    // close in every mode.
    if (mode == platform::UnloadMode::UserClose) switchMyProgramsBack();
    return true;
}
