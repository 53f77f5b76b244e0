#pragma once

#include "platform/form.h"

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

struct Option;

namespace platform {
class DeferredTask;
class StatementErrors;
class ListBox;
class PopupMenu;
}  // namespace platform

// Settings: every option in one window (password protection, the quick launch bar, the splash
// screen, the start window and the click sound), and whether the program starts at login.
// Options are stored, and the login entry written, only by OK. The organiser can be exported to a
// file and imported from one here too.
class Settings : public platform::Form {
    Q_OBJECT
public:
    Settings();

    QCheckBox* Check1;      // protect My Programs
    QCheckBox* Check2;      // protect Settings
    QCheckBox* Check3;      // show the splash screen
    QCheckBox* Check4;      // quick launch bar always on top
    QCheckBox* Check5;      // show the function panel
    QCheckBox* Check6;      // start at My Programs
    QRadioButton* Option1;  // use the sounds
    QRadioButton* Option2;  // do not use them
    platform::ListBox* List1;
    QLabel* Label0;  // "File Size:"
    QLabel* lblFileSize;
    QPushButton* Command1;              // Play
    QPushButton* Command2;              // Remove Password
    QPushButton* Command6;              // Set Password...
    QPushButton* Command5;              // OK
    QPushButton* Command4;              // Cancel
    QCheckBox* CheckAutostart;          // start at login: whether the autostart entry is there
    QPushButton* CommandOrganiser;      // Export/Import...: opens mnuOrganiser
    platform::PopupMenu* mnuOrganiser;  // Export... and Import...
    QAction* mnuExport;
    QAction* mnuImport;

    // The files chosen for an export and an import; tests replace them. By default the file
    // dialogs "Export Organiser" and "Import Organiser".
    using FileChooser = std::function<QString(QWidget* parent)>;
    static FileChooser chooseExportFile;
    static FileChooser chooseImportFile;
    static QString browseForExport(QWidget* parent);
    static QString browseForImport(QWidget* parent);

    // Set by the load's repair: the window closes at its first activation.
    bool CloseAfterRepair = false;
    platform::DeferredTask* CloseTimer;  // closes after a repair, once the opener is done

    void List1_Click();
    void Command1_Click();
    void Option1_Click();
    void Option2_Click();
    void Command6_Click();
    void Command2_Click();
    void Command5_Click();
    void Command4_Click();
    void CommandOrganiser_Click();
    void mnuExport_Click();
    void mnuImport_Click();

protected:
    void load() override;
    void activate() override;
    bool queryUnload(platform::UnloadMode mode) override;

private:
    void buildPasswordFrame();
    void buildToolbarFrames();
    void buildSoundFrame();
    void buildButtons();
    void connectEvents();
    void showSelectedSize();
    void setProtectionEnabled(bool enabled);
    void repairOptions();
    void applyAutostart();
    void closeAndReloadMenu();
    void forgetShownCategories();
    QCheckBox* boxOf(const Option& option) const;
    static bool shownFromMenu(const Option& option);
    void showStored(const Option& option, platform::StatementErrors& step);
    QString shownValueOf(const Option& option) const;
};
